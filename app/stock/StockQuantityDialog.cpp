/*
 * Lets the user step a quantity up or down and then save or cancel. Both buttons go through
 * step(), which keeps the number and its label in line. The caller reads value() after the dialog
 * closes and must look at its result, because cancelling does not put the starting number back.
 */
#include "StockQuantityDialog.h"

#include "shell/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

StockQuantityDialog::StockQuantityDialog(const QString &productName, int value, QWidget *parent)
    : QDialog(parent), m_value(qBound(0, value, 99999))
{
    setObjectName(QStringLiteral("StockQuantityDialog"));
    setWindowTitle(productName);
    setMinimumWidth(300);
    auto *col = new QVBoxLayout(this);
    auto *title = new QLabel(productName, this);
    title->setWordWrap(true);
    title->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 600;"));
    col->addWidget(title);
    auto *row = new QHBoxLayout;
    const auto button = [this](const QString &icon, const char *tip) {
        auto *b = new QToolButton(this);
        b->setIcon(Icons::icon(icon, QColor(0x42, 0x42, 0x42), 28));
        b->setIconSize(QSize(28, 28));
        b->setToolTip(qtTrId(tip));
        b->setAccessibleName(qtTrId(tip));
        // A held button keeps sending clicked(), so the quantity runs on without repeated presses.
        b->setAutoRepeat(true);
        return b;
    };
    m_minus = button(QStringLiteral("stock_remove"), "stock.Less");
    m_plus = button(QStringLiteral("add"), "stock.More");
    m_label = new QLabel(QString::number(m_value), this);
    m_label->setAlignment(Qt::AlignCenter);
    m_label->setMinimumWidth(90);
    m_label->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
    m_label->setAccessibleName(qtTrId("app.Quantity"));
    connect(m_minus, &QToolButton::clicked, this, [this] { step(-1); });
    connect(m_plus, &QToolButton::clicked, this, [this] { step(1); });
    row->addStretch(1);
    row->addWidget(m_minus);
    row->addWidget(m_label);
    row->addWidget(m_plus);
    row->addStretch(1);
    col->addLayout(row);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto *cancel = new QPushButton(qtTrId("app.Cancel"), this);
    cancel->setAccessibleName(cancel->text());
    auto *save = new QPushButton(qtTrId("app.Save"), this);
    save->setAccessibleName(save->text());
    // Enter saves, as this is the dialog's default button.
    save->setDefault(true);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    col->addLayout(buttons);
}

void StockQuantityDialog::step(int delta)
{
    const int next = m_value + delta;
    // A step that would pass a limit is ignored as a whole, not shortened: from 99995, step(10)
    // leaves 99995.
    if (next < 0 || next > 99999)
        return;
    m_value = next;
    m_label->setText(QString::number(m_value));
}
