/*
 * Shows one stock document as a title bar, a read-again bar and a stack that swaps a spinner for a
 * scrolling page. The header rows come from the constructor's arguments and are filled once. The
 * lines come from the state object, which the view owns as a child and starts at the end of its
 * constructor. Each loaded() signal runs showLines(), which rebuilds the line area from scratch:
 * cards, an empty notice, or nothing after a failed read.
 */
#include "StockTransView.h"

#include "StockTransViewState.h"
#include "shell/ReadAgainBinding.h"

#include "shell/DynamicThemeManager.h"
#include "shell/Icons.h"
#include "shell/Spinner.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QFrame *whiteCard(QWidget *parent)
{
    auto *f = new QFrame(parent);
    // The style below selects by this object name, so the border and radius stay on the card and
    // do not spread to the labels inside it.
    f->setObjectName(QStringLiteral("StockViewCard"));
    f->setStyleSheet(QStringLiteral("QFrame#StockViewCard { background: white; border: 1px solid #E0E0E0; border-radius: 10px; }"));
    return f;
}
} // namespace

StockTransView::StockTransView(QString typeLabel, QString docNo, QString docRefer, QString date, QString userName,
                               QWidget *parent)
    : QWidget(parent), m_state(new StockTransViewState(docNo, this))
{
    setObjectName(QStringLiteral("StockTransView"));
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto *bar = new QFrame(this);
    bar->setObjectName(QStringLiteral("StockViewBar"));
    bar->setStyleSheet(QStringLiteral("QFrame#StockViewBar { background: %1; border-top-left-radius: 12px; border-top-right-radius: 12px; }")
                           .arg(DynamicThemeManager::instance().colors().primary.name()));
    auto *barRow = new QHBoxLayout(bar);
    auto *title = new QLabel(typeLabel, bar);
    title->setStyleSheet(QStringLiteral("color: white; font-size: 18pt; font-weight: 700;"));
    title->setAccessibleName(typeLabel);
    barRow->addWidget(title, 1);
    auto *close = new QToolButton(bar);
    close->setIcon(Icons::icon(QStringLiteral("close"), Qt::white, 24));
    close->setAutoRaise(true);
    close->setToolTip(qtTrId("app.Close"));
    close->setAccessibleName(qtTrId("app.Close"));
    // The view only reports the click; closing or deleting it is left to whoever listens to
    // closeRequested().
    connect(close, &QToolButton::clicked, this, &StockTransView::closeRequested);
    barRow->addWidget(close);
    col->addWidget(bar);
    // Placed outside the stack, so it keeps its position whichever page is showing.
    col->addWidget(bindReadAgain(m_state->reads(), this));

    // The order in which pages are added fixes their index: the spinner is 0 and the scroll page
    // 1, and showLines() relies on that 1.
    m_body = new QStackedWidget(this);
    auto *wait = new QWidget(m_body);
    (new QVBoxLayout(wait))->addWidget(new Spinner(wait, 36, DynamicThemeManager::instance().colors().primary), 0,
                                       Qt::AlignCenter);
    m_body->addWidget(wait);
    auto *scroll = new QScrollArea(m_body);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Needs no parent here: setWidget() below gives it to the scroll area, which then owns it.
    auto *page = new QWidget;
    auto *pageCol = new QVBoxLayout(page);
    pageCol->setSpacing(8);
    QFrame *info = whiteCard(page);
    auto *grid = new QGridLayout(info);
    const auto infoRow = [&](int row, const char *key, const QString &value) {
        auto *l = new QLabel(qtTrId(key) + QLatin1Char(':'), info);
        l->setFixedWidth(120);
        l->setStyleSheet(QStringLiteral("color: #757575;"));
        auto *v = new QLabel(value, info);
        v->setAccessibleName(qtTrId(key));
        v->setWordWrap(true);
        grid->addWidget(l, row, 0);
        grid->addWidget(v, row, 1);
    };
    infoRow(0, "app.Date", date);
    infoRow(1, "app.DocNo", docNo);
    infoRow(2, "app.ReferenceNo", docRefer.isEmpty() ? QStringLiteral("-") : docRefer);
    infoRow(3, "app.UserName", userName);
    pageCol->addWidget(info);
    m_heading = new QLabel(page);
    m_heading->setStyleSheet(QStringLiteral("font-weight: 700; font-size: 15px;"));
    pageCol->addWidget(m_heading);
    // Left empty until showLines() fills it. The stretch added after it keeps the cards packed
    // under the heading.
    m_lines = new QVBoxLayout;
    m_lines->setSpacing(8);
    pageCol->addLayout(m_lines);
    pageCol->addStretch(1);
    scroll->setWidget(page);
    m_body->addWidget(scroll);
    col->addWidget(m_body, 1);
    setStyleSheet(QStringLiteral("StockTransView { background: #FAFAFA; }"));
    setAutoFillBackground(true);

    // Must come before doInitial(): for a blank document number, loaded() is emitted during that
    // very call, and a later connection would miss it and leave the spinner up.
    connect(m_state, &StockTransViewState::loaded, this, &StockTransView::showLines);
    m_state->doInitial();
}

void StockTransView::showLines()
{
    m_body->setCurrentIndex(1);
    // A repeated read comes through here again, so the old cards go first. Deleting a layout item
    // does not delete its widget, hence the two deletes; takeAt(0) returns null once the layout is
    // empty, which ends the loop.
    while (QLayoutItem *item = m_lines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto &lines = m_state->lines();
    if (m_state->failed()) {
        // Not read: the bar says so; "no data" would read as an empty document.
        m_heading->hide();
        return;
    }
    // An earlier failed or empty result may have left the heading hidden.
    m_heading->show();
    if (lines.isEmpty()) {
        m_heading->hide();
        QFrame *none = whiteCard(this);
        // With a blank number nothing was requested, which gets its own text; otherwise the read
        // succeeded and returned no lines.
        auto *l = new QLabel(m_state->unnumbered() ? qtTrId("stock.LinesWithoutNumber") : qtTrId("app.NoDataFound"),
                             none);
        l->setObjectName(QStringLiteral("noLines"));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(true);
        (new QVBoxLayout(none))->addWidget(l);
        m_lines->addWidget(none);
        return;
    }
    m_heading->setText(qtTrId("app.Items") + QStringLiteral(" (") + QString::number(lines.size()) + QLatin1Char(')'));
    for (const StockTransLine &line : lines) {
        QFrame *c = whiteCard(this);
        auto *cc = new QVBoxLayout(c);
        auto *name = new QLabel(QStringLiteral("#") + line.item + QStringLiteral(" - ") + line.description, c);
        name->setWordWrap(true);
        // Caps the wrapped name at 44 pixels, so a long description is cut instead of stretching
        // the card.
        name->setMaximumHeight(44);
        name->setStyleSheet(QStringLiteral("font-weight: 700;"));
        cc->addWidget(name);
        auto *row = new QHBoxLayout;
        const auto column = [&](const char *key, const QString &value) {
            auto *box = new QVBoxLayout;
            auto *k = new QLabel(qtTrId(key), c);
            k->setStyleSheet(QStringLiteral("color: #757575; font-size: 12px;"));
            auto *v = new QLabel(value, c);
            v->setAccessibleName(qtTrId(key));
            box->addWidget(k, 0, Qt::AlignHCenter);
            box->addWidget(v, 0, Qt::AlignHCenter);
            row->addLayout(box, 1);
        };
        column("app.Qty", line.qty);
        column("app.Cost", line.cost);
        column("app.Price", line.price);
        cc->addLayout(row);
        m_lines->addWidget(c);
    }
}
