/*
 * Builds a layout editor from a table of rows and binds each control to a key in a
 * LayoutFormState. Edits go from a control's user-only signal to a setter of the state; values
 * come back through valuesChanged to showValues(), which writes them into the controls. The
 * constructor makes the widgets and connections before it starts the load, since the load locks
 * the body through a signal as soon as it begins. Saving and uploading are done by the state,
 * whose messages the dialog shows.
 */
#include "LayoutFormDialog.h"

#include "shell/Icons.h"
#include "shell/ReadAgainBinding.h"
#include "shell/SaveTitleDialog.h"
#include "shell/SnackBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QToolButton>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

LayoutFormDialog::LayoutFormDialog(LayoutFormState::FormDef formDef, const QString &title, const QList<Row> &rows,
                                   QWidget *parent)
    : QDialog(parent)
    , m_state(new LayoutFormState(std::move(formDef), this))
{
    setModal(true);
    setMaximumWidth(350);
    resize(350, 700);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(new SaveTitleDialog([this] { save(); }, title, this));
    outer->addWidget(bindReadAgain(m_state->reads(), this));

    auto *paperRow = new QHBoxLayout;
    paperRow->setContentsMargins(12, 8, 12, 8);
    auto *paperLabel = new QLabel(qtTrId("printsetup.PaperSize"), this);
    m_paper = new QComboBox(this);
    m_paper->setObjectName(QStringLiteral("paperSize"));
    m_paper->setAccessibleName(qtTrId("printsetup.PaperSize"));
    // The item shows the width with its unit, but its data is the bare number, such as "58", which
    // showValues() looks up and setPaperSize() accepts.
    for (const QString &p : LayoutFormState::paperList())
        m_paper->addItem(p + qtTrId("printsetup.Millimetres"), p);
    paperRow->addWidget(paperLabel);
    paperRow->addWidget(m_paper, 1);
    outer->addLayout(paperRow);
    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    outer->addWidget(rule);

    m_body = new QWidget;
    m_body->setObjectName(QStringLiteral("layoutBody"));
    // The id selector keeps the white background to this widget; a bare rule would also style the
    // controls inside it.
    m_body->setStyleSheet(QStringLiteral("QWidget#layoutBody { background: white; }"));
    auto *l = new QVBoxLayout(m_body);
    l->setContentsMargins(12, 8, 12, 12);
    for (const Row &row : rows) {
        addRow(l, row);
        // Only a table with this key gets a preview and an upload button; otherwise m_logo and
        // m_upload stay null.
        if (row.flag == QLatin1String("LogoPrint")) {
            // The logo as the print jobs will fetch it, and its upload.
            auto *logoRow = new QHBoxLayout;
            m_logo = new QLabel(m_body);
            m_logo->setObjectName(QStringLiteral("logoPreview"));
            m_logo->setFixedHeight(180);
            m_logo->setMinimumWidth(180);
            m_logo->setAlignment(Qt::AlignCenter);
            m_logo->setStyleSheet(QStringLiteral("background: #EEEEEE; color: #9E9E9E;"));
            m_logo->setText(qtTrId("printsetup.Logo"));
            m_logo->setAccessibleName(qtTrId("printsetup.Logo"));
            m_upload = new QToolButton(m_body);
            m_upload->setObjectName(QStringLiteral("uploadLogo"));
            m_upload->setIcon(Icons::icon(QStringLiteral("switch_camera"), Qt::white, 20));
            m_upload->setStyleSheet(QStringLiteral("QToolButton { background: #1E88E5; border-radius: 14px; padding: 4px; }"));
            m_upload->setToolTip(qtTrId("printsetup.UploadLogo"));
            m_upload->setAccessibleName(m_upload->toolTip());
            connect(m_upload, &QToolButton::clicked, this, &LayoutFormDialog::selectImage);
            logoRow->addWidget(m_logo, 1);
            logoRow->addWidget(m_upload, 0, Qt::AlignBottom);
            l->addLayout(logoRow);
        }
    }
    l->addStretch();
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(m_body);
    outer->addWidget(scroll, 1);

    // activated comes from the user's choice alone, so showValues() setting the index starts no
    // load. Picking the width already shown does fire it, and setPaperSize() ignores that.
    connect(m_paper, &QComboBox::activated, this, [this](int i) {
        m_state->setPaperSize(m_paper->itemData(i).toString());
    });
    connect(m_state, &LayoutFormState::valuesChanged, this, &LayoutFormDialog::showValues);
    // Nothing is edited until the chosen width's layout is in.
    connect(m_state, &LayoutFormState::loadingChanged, this, [this](bool loading) { m_body->setEnabled(!loading); });
    QPointer<LayoutFormDialog> self(this);
    connect(m_state, &LayoutFormState::message, this, [this](const QString &text, bool) { showSnackBar(this, text); });
    connect(m_state, &LayoutFormState::saved, this, [self] {
        // The success message is emitted just before saved(), so the second's wait gives time to
        // read it. With self as context the timer does nothing once the dialog is destroyed, and a
        // dialog already closed by hand is not accepted afterwards.
        QTimer::singleShot(1000, self, [self] {
            if (self && self->isVisible())
                self->accept();
        });
    });
    showValues();
    // The task is not awaited: it runs to its first wait here, which already disables the body,
    // and goes on by itself from the event loop.
    m_state->doInitial();
    fetchLogo();
}

void LayoutFormDialog::fetchLogo()
{
    if (!m_logo)
        return;
    auto *manager = new QNetworkAccessManager(this);
    manager->setRedirectPolicy(QNetworkRequest::ManualRedirectPolicy);   // never fetched from elsewhere
    QNetworkRequest request{QUrl(LayoutFormState::logoUrl())};
    request.setTransferTimeout(myAPI::kDefaultTimeoutMs);
    QNetworkReply *reply = manager->get(request);
    QPointer<QLabel> logo(m_logo);
    // With the dialog as context, the handler is dropped if the dialog goes first; the manager,
    // its child, then takes the reply along.
    connect(reply, &QNetworkReply::finished, this, [reply, manager, logo] {
        QPixmap picture;
        if (reply->error() == QNetworkReply::NoError)
            picture.loadFromData(reply->readAll());
        // A failed fetch or undecodable data keeps the placeholder text. The width is at least 1
        // because scaling to 0 would give an empty picture.
        if (logo && !picture.isNull())
            logo->setPixmap(picture.scaledToWidth(qMax(1, logo->width()), Qt::SmoothTransformation));
        reply->deleteLater();
        manager->deleteLater();
    });
}

void LayoutFormDialog::selectImage()
{
    const QString file = QFileDialog::getOpenFileName(this, qtTrId("printsetup.UploadLogo"), QString(),
                                                      QStringLiteral("*.bmp *.png *.jpg *.jpeg"));
    if (file.isEmpty())
        return;
    m_state->uploadImage(file);
}

void LayoutFormDialog::addRow(QVBoxLayout *layout, const Row &row)
{
    if (row.gapBefore)
        layout->addSpacing(16);
    auto *line = new QHBoxLayout;
    const QString caption = row.label ? qtTrId(row.label) : QString();
    if (!row.flag.isEmpty()) {
        // Beside a text field the box stays blank, because the caption gets its own label below.
        // The accessible name still needs words, so it falls back from the caption to the hint and
        // then to the key.
        auto *box = new QCheckBox(row.text.isEmpty() ? caption : QString(), m_body);
        const QString name = !caption.isEmpty() ? caption : row.hint ? qtTrId(row.hint) : row.flag;
        box->setAccessibleName(name);
        const QString key = row.flag;
        connect(box, &QCheckBox::clicked, this, [this, key](bool on) { m_state->setFlag(key, on); });
        // A list, because one key may drive several boxes. The text and size maps hold one control
        // per key, so a second row with the same key would replace the first and leave it without
        // updates.
        m_flags[key].append(box);
        line->addWidget(box, row.text.isEmpty() && row.size.isEmpty() ? 1 : 0);
    }
    if (!row.text.isEmpty()) {
        if (!caption.isEmpty()) {
            auto *label = new QLabel(caption, m_body);
            label->setMinimumWidth(90);
            line->addWidget(label);
        }
        auto *edit = new QLineEdit(m_body);
        const QString hint = row.hint ? qtTrId(row.hint) : caption;
        edit->setPlaceholderText(hint);
        edit->setAccessibleName(!hint.isEmpty() ? hint : row.text);
        const QString key = row.text;
        // textEdited, like clicked above, is not emitted when code sets the value. With
        // textChanged, a loaded layout would come back as an edit by the user.
        connect(edit, &QLineEdit::textEdited, this, [this, key](const QString &t) { m_state->setText(key, t); });
        m_texts.insert(key, edit);
        line->addWidget(edit, 1);
    } else if (row.flag.isEmpty() && !caption.isEmpty()) {
        line->addWidget(new QLabel(caption, m_body), 1);
    }
    if (!row.size.isEmpty()) {
        auto *combo = new QComboBox(m_body);
        for (const QString &s : LayoutFormState::sizeList())
            combo->addItem(s, s);
        combo->setAccessibleName(qtTrId("printsetup.TextSize") + QStringLiteral(" ") + (caption.isEmpty() ? row.size : caption));
        const QString key = row.size;
        connect(combo, &QComboBox::activated, this, [this, key, combo](int i) { m_state->setSize(key, combo->itemText(i)); });
        m_sizes.insert(key, combo);
        line->addWidget(combo);
    }
    layout->addLayout(line);
}

void LayoutFormDialog::showValues()
{
    m_paper->setCurrentIndex(m_paper->findData(m_state->selectedPaperSize()));
    // All boxes of a shared key follow the state here, so clicking one also updates the other.
    for (auto it = m_flags.cbegin(); it != m_flags.cend(); ++it)
        for (QCheckBox *box : it.value())
            box->setChecked(m_state->flag(it.key()));
    // Changing a switch or a size comes through here too; writing an equal text again would move
    // the cursor to the end.
    for (auto it = m_texts.cbegin(); it != m_texts.cend(); ++it)
        if (it.value()->text() != m_state->text(it.key()))
            it.value()->setText(m_state->text(it.key()));
    // A stored size outside the five shows no choice and is kept.
    for (auto it = m_sizes.cbegin(); it != m_sizes.cend(); ++it)
        it.value()->setCurrentIndex(it.value()->findData(m_state->size(it.key())));
}

void LayoutFormDialog::save()
{
    m_state->saveFormat();
}
