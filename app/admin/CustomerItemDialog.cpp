/*
 * Lays out one customer's record as a scrolling card: picture, status and a form of text fields.
 * The values are copied into the widgets once, when the dialog is built, so a later read of the
 * customer list does not alter an open dialog. Only the picture arrives afterwards, through the
 * loader's signal.
 */
#include "CustomerItemDialog.h"

#include "PictureLoader.h"

#include "shell/TitleDialogClose.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QVBoxLayout>

CustomerItemDialog::CustomerItemDialog(const CustomerModel &c, const QString &pictureBase, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CustomerItemDialog"));
    setWindowTitle(qtTrId("app.Customer"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new TitleDialogClose(qtTrId("app.Customer"), [this] { reject(); }, this));

    auto *card = new QWidget;
    card->setStyleSheet(QStringLiteral("background: white;"));
    auto *layout = new QVBoxLayout(card);
    layout->addWidget(new QLabel(qtTrId("app.Picture")));
    auto *picture = new QLabel;
    picture->setObjectName(QStringLiteral("customerPicture"));
    picture->setAccessibleName(qtTrId("app.Picture"));
    picture->setMinimumHeight(160);
    picture->setAlignment(Qt::AlignCenter);
    // This sign stays when the customer has no picture or the loader delivers none.
    picture->setText(QStringLiteral("\u2298"));
    layout->addWidget(picture);
    auto *loader = new PictureLoader(this);
    const QUrl url(pictureBase + c.imageFileName);
    // The signal is only a hint to ask the loader again for this address; a null image leaves the
    // sign in place. The picture is scaled to a width of 300, so a 600 by 400 image becomes 300 by
    // 200.
    connect(loader, &PictureLoader::pictureReady, picture, [picture, loader, url] {
        const QImage image = loader->picture(url);
        if (!image.isNull())
            picture->setPixmap(QPixmap::fromImage(image.scaledToWidth(300, Qt::SmoothTransformation)));
    });
    // Asked for only after the connection is made. Without a file name the address would be just
    // the picture folder.
    if (!c.imageFileName.isEmpty())
        loader->picture(url);

    m_status = new QCheckBox(qtTrId("app.Status"));
    m_status->setAccessibleName(qtTrId("app.Status"));
    m_status->setChecked(c.status == QLatin1String("A"));
    // Disabled, as a check box has no read-only mode like the text fields.
    m_status->setEnabled(false);
    layout->addWidget(m_status);

    auto *form = new QFormLayout;
    const std::pair<const char *, QString> rows[] = {
        {"app.CustomerCode", c.customerCode}, {"app.CustomerName", c.customerName}, {"app.Address", c.address},
        {"app.Phone", c.phone},               {"app.DiscountPercent", c.discountPercent},
    };
    for (const auto &[key, value] : rows) {
        auto *edit = new QLineEdit(value);
        edit->setReadOnly(true);
        edit->setAccessibleName(qtTrId(key));
        edit->setObjectName(QString::fromLatin1(key));
        form->addRow(qtTrId(key), edit);
        // The label key is the object name and the lookup key of the field, so it must be unique
        // within this table.
        m_fields.insert(QString::fromLatin1(key), edit);
    }
    layout->addLayout(form);
    layout->addStretch();
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setWidget(card);
    outer->addWidget(scroll, 1);
}

// Gives null for a key that is not in the form.
QLineEdit *CustomerItemDialog::field(const QString &labelKey) const { return m_fields.value(labelKey); }
