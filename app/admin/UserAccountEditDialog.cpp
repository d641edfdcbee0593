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
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The gallery's largest size: a bigger picture is scaled down and stored as JPEG.
QByteArray fitPicture(const QByteArray &bytes, QString *extension)
{
    QImage image;
    if (!image.loadFromData(bytes) || (image.width() <= 1024 && image.height() <= 1024))
        return bytes;
    const QImage scaled = image.scaled(1024, 1024, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    scaled.save(&buffer, "JPG", 85);
    *extension = QStringLiteral(".jpg");
    return out;
}
} // namespace

UserAccountEditDialog::UserAccountEditDialog(UserAccountState *state, const UserAccountState::Account &account,
                                             QWidget *parent)
    : QDialog(parent), m_state(state), m_account(account)
{
    setObjectName(QStringLiteral("UserAccountEditDialog"));
    setWindowTitle(qtTrId("app.UserAccount"));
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
    connect(m_picture, &QToolButton::clicked, this, &UserAccountEditDialog::pickPicture);
    l->addWidget(m_picture, 0, Qt::AlignHCenter);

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
    m_password = addText("app.Password", QString(), &m_account.password);
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
    m_remark = addText("app.Remark", m_account.remark, &m_account.remark);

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
    m_startup->setCurrentIndex(state->chosenStartup);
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
    connect(loader, &PictureLoader::pictureReady, this, [this, loader, url, button] {
        const QImage image = loader->picture(url);
        if (!button || !m_account.chosenPicture.isEmpty())
            return;
        button->setIcon(image.isNull() ? Icons::icon(QStringLiteral("person"), QColor(0x757575), 50)
                                       : QIcon(QPixmap::fromImage(image)));
    });
    loader->picture(url);
}

void UserAccountEditDialog::pickPicture()
{
    auto *picker = new QFileDialog(this, qtTrId("app.Picture"), QString(),
                                   QStringLiteral("Images (*.png *.jpg *.jpeg *.PNG *.JPG *.JPEG)"));
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setFileMode(QFileDialog::ExistingFile);
    connect(picker, &QFileDialog::fileSelected, this, [this](const QString &path) { takePicture(path); });
    picker->open();
}

bool UserAccountEditDialog::takePicture(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    // Refused on the picked file's own size, before anything is scaled.
    if (file.size() > UserAccountState::kMaxPictureBytes)
        return m_state->selectImage(m_account, path, file.read(UserAccountState::kMaxPictureBytes + 1));
    QString extension = UserAccountState::extensionOf(path);
    const QByteArray bytes = fitPicture(file.readAll(), &extension);
    if (!m_state->selectImage(m_account, QStringLiteral("picture") + extension, bytes))
        return false;
    showPicture();
    return true;
}

QCoro::Task<bool> UserAccountEditDialog::saveDialog()
{
    if (m_working)
        co_return false;
    QPointer<UserAccountEditDialog> self(this);
    m_working = true;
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
    m_working = true;
    const bool done = co_await m_state->doDeleteItem(m_account.memberID);
    if (!self)
        co_return done;
    m_working = false;
    if (done)
        accept();
    co_return done;
}
