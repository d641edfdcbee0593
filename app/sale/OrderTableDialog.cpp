/*
 * Builds a modal grid with one coloured button per table. A click accepts the dialog and emits
 * tablePicked, while the close button in the title emits closedWithoutTable and rejects. The
 * buttons are made once from the list passed in, so a later read of the board does not change an
 * open picker.
 */
#include "OrderTableDialog.h"

#include "PickerGrid.h"

#include "shell/Responsive.h"
#include "shell/TextFormat.h"
#include "shell/TitleDialogClose.h"

#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>

int OrderTableDialog::columnsFor(int screenWidth)
{
    // 984 / 180 gives 5 columns; 170 / 180 gives 0, which is raised to 1.
    return std::max(1, screenWidth / 180);
}

OrderTableDialog::OrderTableDialog(const QString &zoneText, const QList<OrderTableModel> &tables, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("OrderTableDialog"));
    setModal(true);
    const QString title = qtTrId("app.ChooseTable") + QLatin1Char(' ') + zoneText;
    setAccessibleName(title);
    // Without a primary screen the fixed size stands in: the height limit is then 768 - 76 = 692
    // and the dialog opens at 984 by 600.
    const QSize screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize()
                                                           : QSize(1024, 768);
    setMaximumHeight(screen.height() - screen.height() / 10);
    resize(screen.width() - 40, std::min(screen.height() - screen.height() / 10, 600));

    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(new TitleDialogClose(title, [this] { emit closedWithoutTable(); reject(); }, this));
    // Has to follow resize, since width() is what decides the number of columns.
    PickerGrid grid(this, col, columnsFor(width()));
    for (int i = 0; i < tables.size(); ++i) {
        const OrderTableModel t = tables.at(i);
        const bool free = t.totalAmount == QLatin1String("0");
        QString text = t.tableName;
        if (!free)
            text += QStringLiteral("\n\n") + TextFormat::numberFormat(t.totalAmount);
        auto *tile = new QPushButton(text, grid.ground());
        tile->setAccessibleName(t.tableName);
        tile->setMinimumHeight(120);
        const QColor c = Responsive::tableStatusColor(t.totalAmount);
        tile->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 6px;"
                                           " text-align: left; padding: 8px; font-size: 14pt; }")
                                .arg(c.name(), c.lightness() < 140 ? QStringLiteral("white") : QStringLiteral("black")));
        // The table is captured by value because the loop's copy is gone by the time of a click.
        // accept comes first, so receivers of tablePicked run with the dialog already hidden.
        connect(tile, &QPushButton::clicked, this, [this, t] {
            accept();
            emit tablePicked(t.tableNo, t.tableName, t.personQty);
        });
        grid.add(tile);
        m_tiles.append(tile);
    }
}
