/*
 * Lets the user choose the picture sources and the web search address, and stores both together on
 * Save. The constructor fills the boxes from the stored flags; from then on the "show all" box and
 * the four source boxes follow each other through syncAll() and the toggled handler. Signal
 * blockers on both sides keep one change from setting off the other. Nothing is written before
 * doSave() accepts the choice, so Cancel leaves the preferences as they were.
 */
#include "ImageSourceSettingsDialog.h"

#include "GoogleImageSearchDialog.h"

#include "shell/Icons.h"
#include "shell/SnackBar.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

ImageSourceSettingsDialog::ImageSourceSettingsDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ImageSourceSettingsDialog"));
    setAccessibleName(qtTrId("app.ImageSourceSettings"));
    setModal(true);
    auto *l = new QVBoxLayout(this);
    auto *titleRow = new QHBoxLayout;
    auto *icon = new QLabel;
    icon->setPixmap(Icons::pixmap(QStringLiteral("settings"), QColor(0x9B4F5C), 24));
    auto *title = new QLabel(qtTrId("app.ImageSourceSettings"));
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    titleRow->addWidget(icon);
    titleRow->addWidget(title, 1);
    l->addLayout(titleRow);

    m_all = new QCheckBox(qtTrId("app.ShowAll"));
    m_all->setObjectName(QStringLiteral("showAll"));
    m_all->setAccessibleName(qtTrId("app.ShowAll"));
    l->addWidget(m_all);
    auto *line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    l->addWidget(line);
    // The four arrays and m_boxes share one order: gallery, camera, files, web search. doSave()
    // reads the boxes back by the same index.
    const char *ids[4] = {QT_TRID_NOOP("app.FromGallery"), QT_TRID_NOOP("app.FromCamera"),
                          QT_TRID_NOOP("app.FromFiles"), QT_TRID_NOOP("app.SearchFromGoogle")};
    const QString icons[4] = {QStringLiteral("photo_library"), QStringLiteral("camera"), QStringLiteral("folder"),
                              QStringLiteral("image_search")};
    const ImageSourceFlags flags = imageSources::load();
    const bool on[4] = {flags.gallery, flags.camera, flags.files, flags.google};
    for (int i = 0; i < 4; ++i) {
        m_boxes[i] = new QCheckBox(this);
        m_boxes[i]->setText(qtTrId(ids[i]));
        m_boxes[i]->setIcon(Icons::icon(icons[i], QColor(0x9B4F5C)));
        m_boxes[i]->setAccessibleName(qtTrId(ids[i]));
        // Set before the connection below is made: syncAll() goes through all four boxes, and the
        // later ones are still null during this loop.
        m_boxes[i]->setChecked(on[i]);
        l->addWidget(m_boxes[i]);
        connect(m_boxes[i], &QCheckBox::toggled, this, &ImageSourceSettingsDialog::syncAll);
    }
    m_address = new QLineEdit(GoogleImageSearchDialog::searchAddress());
    m_address->setObjectName(QStringLiteral("searchAddress"));
    m_address->setAccessibleName(qtTrId("app.ImageSearchAddress"));
    m_address->setPlaceholderText(QStringLiteral("https://"));
    auto *addressLabel = new QLabel(qtTrId("app.ImageSearchAddress"));
    addressLabel->setBuddy(m_address);
    l->addWidget(addressLabel);
    l->addWidget(m_address);
    syncAll();
    connect(m_all, &QCheckBox::toggled, this, [this](bool checked) {
        for (QCheckBox *b : m_boxes) {
            // Without the blocker each box would run syncAll() over a half-changed set, which
            // would untick "show all" again until the last box was done.
            const QSignalBlocker block(b);
            b->setChecked(checked);
        }
    });

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *cancel = new QPushButton(qtTrId("app.Cancel"));
    cancel->setAccessibleName(qtTrId("app.Cancel"));
    auto *save = new QPushButton(qtTrId("app.Save"));
    save->setObjectName(QStringLiteral("save"));
    save->setAccessibleName(qtTrId("app.Save"));
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    l->addLayout(buttons);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, [this] { doSave(); });
}

// Ticks "show all" exactly when all four sources are on. The blocker matters: if the user turns
// off only the camera, "show all" goes off silently, while its toggled signal would clear the
// other three as well.
void ImageSourceSettingsDialog::syncAll()
{
    bool all = true;
    for (QCheckBox *b : m_boxes)
        all = all && b->isChecked();
    const QSignalBlocker block(m_all);
    m_all->setChecked(all);
}

bool ImageSourceSettingsDialog::doSave()
{
    const ImageSourceFlags flags{m_boxes[0]->isChecked(), m_boxes[1]->isChecked(), m_boxes[2]->isChecked(),
                                 m_boxes[3]->isChecked()};
    // At least one source must stay on. This is tested before anything is stored, so a refused
    // save changes neither the flags nor the address.
    if (flags.enabledCount() == 0) {
        showSnackBar(this, qtTrId("app.ImageSourceAtLeastOne"));
        return false;
    }
    imageSources::store(flags);
    // The address is trimmed but not checked here; an empty one means the search is not set up,
    // and the search page itself turns down what is not http or https.
    GoogleImageSearchDialog::setSearchAddress(m_address->text().trimmed());
    accept();
    return true;
}
