/*
 * Edits a private copy of one account and passes it to UserAccountState for saving or deletion.
 * The input widgets write each user change straight into m_account, so saving needs no collecting
 * step. The start-up list is taken from the state once, in the constructor, so doGetStartup must
 * have finished before. A picked picture is fitted, checked by selectImage and held as bytes in
 * the copy until the save; the button and the preview both prefer those bytes to the stored
 * picture.
 */
#include "UserAccountEditDialog.h"

#include "AdminDialog.h"
#include "PictureLoader.h"

#include "client/StoreAdminApi.h"
#include "shell/ConfirmDialog.h"
#include "shell/EditTitleDialog.h"
#include "shell/Icons.h"

#include <QCheckBox>
#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// As the gallery hands a picture over: at most 1024 by 1024, and a picture
// larger than that or than the upload limit is stored again as JPEG at 85.
QByteArray fitPicture(const QByteArray &bytes, QString *extension)
{
    QImage image;
    // Bytes that Qt can't decode pass through unchanged; selectImage still applies the size limit
    // to them.
    if (!image.loadFromData(bytes))
        return bytes;
    const bool tooWide = image.width() > 1024 || image.height() > 1024;
    // Both limits must hold for the original bytes and extension to stay: an 800 by 600 PNG of
    // 1,500,000 bytes is stored again without scaling, while at 900,000 bytes it is returned
    // untouched.
    if (!tooWide && bytes.size() <= UserAccountState::kMaxPictureBytes)
        return bytes;
    // The aspect ratio is kept, so 2048 by 1024 becomes 1024 by 512.
    const QImage scaled = tooWide ? image.scaled(1024, 1024, Qt::KeepAspectRatio, Qt::SmoothTransformation) : image;
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    // The content is JPEG from here on, so the caller's extension has to change with it, or the
    // upload would carry a name that doesn't match.
    scaled.save(&buffer, "JPG", 85);
    *extension = QStringLiteral(".jpg");
    return out;
}

QLabel *emptyPictureBox(const QString &icon, QWidget *parent)
{
    auto *box = new QLabel(parent);
    box->setFixedSize(300, 300);
    box->setAlignment(Qt::AlignCenter);
    box->setStyleSheet(QStringLiteral("background: #EEEEEE;"));
    box->setPixmap(Icons::icon(icon, QColor(0x9E9E9E), 80).pixmap(80, 80));
    return box;
}
} // namespace

UserAccountEditDialog::UserAccountEditDialog(UserAccountState *state, const UserAccountState::Account &account,
                                             QWidget *parent)
    : QDialog(parent), m_state(state), m_account(account)
{
    setObjectName(QStringLiteral("UserAccountEditDialog"));
    setWindowTitle(qtTrId("app.UserAccount"));
    // -1 is the id accountFor gives an account that isn't stored yet; it also blocks deletion in
    // deleteDialog.
    const bool add = account.memberID == QLatin1String("-1");
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new EditTitleDialog([this] { saveDialog(); }, [this] { deleteDialog(); },
                                         add ? QStringLiteral("Add") : QStringLiteral("Edit"), this));
    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("accountBody"));
    body->setStyleSheet(QStringLiteral("#accountBody { background: white; }"));
    auto *l = new QVBoxLayout(body);
    l->setContentsMargins(16, 16, 16, 16);
    l->setSpacing(12);

    m_picture = new QToolButton;
    m_picture->setFixedSize(120, 120);
    m_picture->setIconSize(QSize(116, 116));
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->setToolTip(qtTrId("app.Change"));
    m_picture->setAccessibleName(qtTrId("app.Picture"));
    m_picture->setStyleSheet(QStringLiteral("QToolButton { background: #EEEEEE; border-radius: 8px; }"));
    connect(m_picture, &QToolButton::clicked, this, &UserAccountEditDialog::showImagePreviewDialog);
    l->addWidget(m_picture, 0, Qt::AlignHCenter);

    // The target is a field of m_account, not of the constructor's parameter, which may be gone
    // when the user types. textEdited fires for typing but not for setText, so a value set from
    // code doesn't reach m_account.
    auto addText = [l](const char *labelId, const QString &value, QString *target) {
        auto *edit = new QLineEdit(value);
        edit->setPlaceholderText(qtTrId(labelId));
        edit->setAccessibleName(qtTrId(labelId));
        QObject::connect(edit, &QLineEdit::textEdited, edit, [target](const QString &t) { *target = t; });
        l->addWidget(new QLabel(qtTrId(labelId)));
        l->addWidget(edit);
        return edit;
    };
    m_userName = addText("app.UserName", m_account.userName, &m_account.userName);
    // The field starts empty and accountFor never fills a password, so leaving it alone keeps
    // m_account.password empty, which doSaveProcess takes as no change for a stored account.
    m_password = addText("app.Password", QString(), &m_account.password);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_remark = addText("app.Remark", m_account.remark, &m_account.remark);

    // The box is checked only on an exact match with the on value, and before toggled is
    // connected, so filling it in doesn't write to m_account. It is also filed in m_flags under
    // its label id, the key that flag() looks up.
    auto addFlag = [this](const char *labelId, QString *target, const QString &on, const QString &off) {
        auto *box = new QCheckBox(qtTrId(labelId));
        box->setAccessibleName(qtTrId(labelId));
        box->setChecked(*target == on);
        connect(box, &QCheckBox::toggled, this, [target, on, off](bool checked) { *target = checked ? on : off; });
        m_flags.insert(QString::fromLatin1(labelId), box);
        return box;
    };
    l->addWidget(addFlag("app.Status", &m_account.status, QStringLiteral("A"), QStringLiteral("I")));
    l->addWidget(new QLabel(qtTrId("app.Startup")));
    m_startup = new QComboBox;
    m_startup->setAccessibleName(qtTrId("app.Startup"));
    for (const auto &s : state->startups)
        m_startup->addItem(s.caption, s.authenApp);
    // Adding the first entry makes a combo box select it, so the index is set after the loop; -1
    // then clears the selection when the account's code isn't offered.
    m_startup->setCurrentIndex(state->chosenStartup);
    // activated fires only for a choice by the user, so an account whose code isn't in the list
    // keeps that code until someone picks another.
    connect(m_startup, &QComboBox::activated, this, [this](int i) { m_account.startUp = m_startup->itemData(i).toString(); });
    l->addWidget(m_startup);
    const QString yes = QStringLiteral("Y"), no = QStringLiteral("N");
    l->addWidget(addFlag("app.UpdateIP", &m_account.updateIP, yes, no));
    l->addWidget(addFlag("app.AccessOrder", &m_account.accessOrder, yes, no));
    l->addWidget(addFlag("app.AccessReceipt", &m_account.accessReceipt, yes, no));
    l->addWidget(addFlag("app.CancelReceipt", &m_account.cancelReceipt, yes, no));
    l->addStretch();

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    showPicture();
    placeAdminDialog(this, parent, 350, 760);
}

QCheckBox *UserAccountEditDialog::flag(const QString &labelKey) const { return m_flags.value(labelKey); }

// A picked picture is drawn at once from memory. Otherwise the camera icon stands in, and stays if
// there is no stored file name; with one, a loader fetches the picture and the icon changes when
// it arrives.
void UserAccountEditDialog::showPicture()
{
    if (!m_account.chosenPicture.isEmpty()) {
        QImage image;
        image.loadFromData(m_account.chosenPicture);
        m_picture->setIcon(QIcon(QPixmap::fromImage(image)));
        return;
    }
    m_picture->setIcon(Icons::icon(QStringLiteral("photo_camera"), QColor(0x757575), 50));
    if (m_account.imageFileName.isEmpty())
        return;
    auto *loader = new PictureLoader(this);
    const QUrl url(myAPI::profilePictureFolder() + m_account.imageFileName);
    QPointer<QToolButton> button(m_picture);
    // Connected before picture() is called below, so the signal has a receiver whenever it comes.
    // The slot asks the same loader again to get the image that has arrived.
    connect(loader, &PictureLoader::pictureReady, this, [this, loader, url, button] {
        const QImage image = loader->picture(url);
        // A picture picked during the download wins: a late answer must not draw the old one over
        // it.
        if (!button || !m_account.chosenPicture.isEmpty())
            return;
        button->setIcon(image.isNull() ? Icons::icon(QStringLiteral("person"), QColor(0x757575), 50)
                                       : QIcon(QPixmap::fromImage(image)));
    });
    loader->picture(url);
}

QFileDialog *UserAccountEditDialog::pickPicture()
{
    auto *picker = new QFileDialog(this, qtTrId("app.Picture"), QString(),
                                   QStringLiteral("Images (*.png *.jpg *.jpeg *.PNG *.JPG *.JPEG)"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setFileMode(QFileDialog::ExistingFile);
    connect(picker, &QFileDialog::fileSelected, this, [this](const QString &path) { takePicture(path); });
    // open() returns at once; the picture is taken later, when fileSelected fires, and a cancelled
    // picker changes nothing.
    picker->open();
    return picker;
}

bool UserAccountEditDialog::takePicture(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // Scaled first, as the gallery does; the size limit applies to what is uploaded.
    QString extension = UserAccountState::extensionOf(path);
    const QByteArray bytes = fitPicture(file.readAll(), &extension);
    // The name only carries the extension, which selectImage cuts off again: photo.png of 3000 by
    // 2000 becomes JPEG and arrives as picture.jpg. On refusal m_account still holds the earlier
    // picture, so the button isn't redrawn.
    if (!m_state->selectImage(m_account, QStringLiteral("picture") + extension, bytes))
        return false;
    showPicture();
    return true;
}

QDialog *UserAccountEditDialog::showImagePreviewDialog()
{
    auto *preview = new QDialog(this);
    preview->setObjectName(QStringLiteral("ImagePreviewDialog"));
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowTitle(qtTrId("app.ViewImage"));
    auto *outer = new QVBoxLayout(preview);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(16, 8, 8, 8);
    auto *caption = new QLabel(qtTrId("app.ViewImage"), preview);
    caption->setStyleSheet(QStringLiteral("font-size: 16pt; font-weight: bold;"));
    auto *close = new QToolButton(preview);
    close->setIcon(Icons::icon(QStringLiteral("close"), QColor(0x616161)));
    close->setToolTip(qtTrId("app.Close"));
    close->setAccessibleName(qtTrId("app.Close"));
    connect(close, &QToolButton::clicked, preview, &QDialog::reject);
    top->addWidget(caption, 1);
    top->addWidget(close);
    outer->addLayout(top);
    auto rule = [preview] {
        auto *line = new QFrame(preview);
        line->setFixedHeight(1);
        line->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
        return line;
    };
    outer->addWidget(rule());

    auto *scroll = new QScrollArea(preview);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *holder = new QWidget;
    auto *holderLayout = new QVBoxLayout(holder);
    holderLayout->setContentsMargins(16, 16, 16, 16);
    QWidget *shown = nullptr;
    QImage chosen;
    // Picked bytes that can't be decoded fall through to the stored picture, or to the empty box
    // if there is no file name.
    if (!m_account.chosenPicture.isEmpty() && chosen.loadFromData(m_account.chosenPicture)) {
        auto *label = new QLabel(holder);
        // 468 is the dialog's maximum width of 500 less the 16 margin on both sides. Smaller
        // pictures are enlarged to it too: 200 by 100 becomes 468 by 234.
        label->setPixmap(QPixmap::fromImage(chosen.scaled(468, 468, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        shown = label;
    } else if (!m_account.imageFileName.isEmpty()) {
        QLabel *label = emptyPictureBox(QStringLiteral("image"), holder);
        // The loader belongs to the label, so closing the preview during the download removes the
        // loader and the connection with it.
        auto *loader = new PictureLoader(label);
        const QUrl url(myAPI::profilePictureFolder() + m_account.imageFileName);
        connect(loader, &PictureLoader::pictureReady, label, [label, loader, url] {
            const QImage image = loader->picture(url);
            if (image.isNull()) {
                label->setPixmap(Icons::icon(QStringLiteral("stock_image_missing"), QColor(0x9E9E9E), 80).pixmap(80, 80));
                return;
            }
            label->setStyleSheet(QString());
            // setFixedSize sets minimum and maximum alike, so this lifts the 300 limit but would
            // also demand a huge minimum; setMinimumSize has to follow to bring that back to zero.
            label->setFixedSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
            label->setMinimumSize(0, 0);
            label->setPixmap(QPixmap::fromImage(image.scaled(468, 468, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        });
        loader->picture(url);
        shown = label;
    } else {
        shown = emptyPictureBox(QStringLiteral("image"), holder);
    }
    shown->setObjectName(QStringLiteral("previewPicture"));
    shown->setAccessibleName(qtTrId("app.Picture"));
    holderLayout->addWidget(shown, 0, Qt::AlignCenter);
    scroll->setWidget(holder);
    outer->addWidget(scroll, 1);
    outer->addWidget(rule());

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 8, 16, 8);
    buttons->setSpacing(8);
    buttons->addStretch();
    auto *closeText = new QPushButton(qtTrId("app.Close"), preview);
    closeText->setFlat(true);
    closeText->setAccessibleName(qtTrId("app.Close"));
    connect(closeText, &QPushButton::clicked, preview, &QDialog::reject);
    auto *change = new QPushButton(qtTrId("app.Change"), preview);
    change->setObjectName(QStringLiteral("changePicture"));
    change->setAccessibleName(qtTrId("app.Change"));
    QPointer<UserAccountEditDialog> self(this);
    connect(change, &QPushButton::clicked, preview, [preview, self] {
        preview->accept();
        if (self)
            self->pickPicture();
    });
    buttons->addWidget(closeText);
    buttons->addWidget(change);
    outer->addLayout(buttons);

    // Follows the editor's width between 360 and 500: 350 gives 360, 420 stays, 700 gives 500.
    preview->resize(qMin(500, qMax(360, width())), 520);
    preview->setMaximumWidth(500);
    preview->open();
    return preview;
}

QCoro::Task<bool> UserAccountEditDialog::saveDialog()
{
    // m_working is shared with deleteDialog, so a tap on save while either request runs does
    // nothing.
    if (m_working)
        co_return false;
    QPointer<UserAccountEditDialog> self(this);
    m_working = true;
    // The account goes over as a copy, so typing during the request doesn't alter what is sent.
    // The result is also true for an account stored without its new picture, and the dialog closes
    // then as well.
    const bool saved = co_await m_state->doSaveProcess(m_account);
    if (!self)
        co_return saved;
    m_working = false;
    if (saved)
        accept();
    co_return saved;
}

QCoro::Task<bool> UserAccountEditDialog::deleteDialog()
{
    if (m_working || m_account.memberID == QLatin1String("-1"))
        co_return false;
    QPointer<UserAccountEditDialog> self(this);
    const bool yes = co_await ConfirmDialog::askDelete(this);
    if (!self || !yes)
        co_return false;
    // Raised only after the confirmation, so a no leaves nothing to reset.
    m_working = true;
    const bool done = co_await m_state->doDeleteItem(m_account.memberID);
    if (!self)
        co_return done;
    m_working = false;
    if (done)
        accept();
    co_return done;
}
