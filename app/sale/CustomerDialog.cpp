/*
 * Turns a list of customers into a modal grid of card buttons and reports the one clicked through
 * customerPicked. A click emits the signal and then accepts the dialog, while the title bar's
 * close button rejects it. Card pictures come from the shared PictureCache: a card takes one when
 * built and asks again once the cache reports its address as loaded.
 */
#include "CustomerDialog.h"

#include "PictureCache.h"
#include "PickerGrid.h"

#include "shell/AppSetting.h"
#include "shell/TitleDialogClose.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

// Integer division: 1024 gives 2 columns, and 300 gives 0, which is raised to 1.
int CustomerDialog::columnsFor(int screenWidth)
{
    return std::max(1, screenWidth / 360);
}

CustomerDialog::CustomerDialog(const QList<CustomerModel> &customers, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("CustomerDialog"));
    setModal(true);
    setAccessibleName(qtTrId("app.ChooseCustomer"));
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize()
                                                           : QSize(1024, 768);
    setMaximumHeight(screen.height() - screen.height() / 10);
    resize(screen.width() - 40, std::min(screen.height() - screen.height() / 10, 560));

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new TitleDialogClose(qtTrId("app.ChooseCustomer"), [this] { reject(); }, this));
    // Must follow resize(), because the column count comes from the dialog's own width: a 1024
    // screen gives 984, so 2 columns.
    PickerGrid grid(this, col, columnsFor(width()));
    const QString base = appSetting.serverName + QStringLiteral("/Restaurant/Data/") + appSetting.cloudID
                         + QStringLiteral("/Images/Customer/");
    for (int i = 0; i < customers.size(); ++i) {
        const CustomerModel c = customers.at(i);
        auto *card = new QPushButton(grid.ground());
        card->setText(c.customerName + QLatin1Char('\n') + qtTrId("app.Discount") + QStringLiteral(" : ")
                      + c.discountPercent + QStringLiteral(" %"));
        card->setAccessibleName(c.customerName);
        card->setMinimumHeight(110);
        card->setIconSize(QSize(120, 60));
        card->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 6px; background: palette(base); }"));
        const QString url = c.imageFileName.isEmpty() ? QString() : base + c.imageFileName;
        card->setIcon(PictureCache::instance().picture(url, QSize(120, 60), PictureCache::Placeholder::Person));
        if (!url.isEmpty())
            connect(&PictureCache::instance(), &PictureCache::loaded, card, [card, url](const QString &u) {
                // The cache's signal is shared by the cards, so the address picks out the right
                // one; with card as context the connection ends when the card is destroyed.
                if (u == url)
                    card->setIcon(PictureCache::instance().picture(url, QSize(120, 60), PictureCache::Placeholder::Person));
            });
        // The customer is captured by copy, as the constructor's list may be gone by the time of
        // the click.
        connect(card, &QPushButton::clicked, this, [this, c] {
            emit customerPicked(c.customerCode, c.customerName);
            accept();
        });
        grid.add(card);
        m_cards.append(card);
    }
}
