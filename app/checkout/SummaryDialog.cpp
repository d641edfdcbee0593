/*
 * Builds the common frame of the summary dialogs and places it on screen. From top to bottom it
 * stacks the title bar, sub-title, read-again bar, rows and footer; subclasses fill these through
 * the protected setters. The rows go into a table model that the view shows, so a subclass hands
 * over a complete new list and never touches the view.
 */
#include "SummaryDialog.h"
#include "shell/ScreenFit.h"
#include "shell/ReadAgainBar.h"

#include "shell/DynamicThemeManager.h"
#include "shell/ElidedLabel.h"
#include "shell/TitleDialogClose.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

SummaryDialog::SummaryDialog(const QString &title, int maxHeight, QWidget *parent)
    : QDialog(parent)
{
    setModal(true);
    setMaximumWidth(480);
    // A height of 0 or less means no limit of its own; the payment dialog passes 240, the group
    // dialogs pass 0.
    if (maxHeight > 0)
        setMaximumHeight(maxHeight);
    setMinimumWidth(320);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    // The close button ends the dialog through accept(), so closing it this way reports Accepted
    // and not Rejected.
    m_title = new TitleDialogClose(title, [this] { accept(); }, this);
    m_subTitle = new ElidedLabel(QString(), this);
    m_subTitle->setColor(QColor(0x21, 0x21, 0x21));
    m_subTitle->setObjectName(QStringLiteral("subTitle"));
    m_subTitle->setContentsMargins(12, 6, 12, 6);
    m_model = new SummaryRowsModel(this);
    m_view = new QTableView(this);
    m_view->setObjectName(QStringLiteral("rows"));
    m_view->setAccessibleName(title);
    m_view->setModel(m_model);
    m_view->horizontalHeader()->hide();
    m_view->verticalHeader()->hide();
    m_view->setShowGrid(false);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setFrameShape(QFrame::NoFrame);
    // The position and amount columns keep fixed widths of 30 and 100, and the description takes
    // what is left. In a table 480 wide that is 350.
    m_view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    m_view->horizontalHeader()->resizeSection(0, 30);
    m_view->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_view->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Fixed);
    m_view->horizontalHeader()->resizeSection(2, 100);
    m_failure = new ReadAgainBar(this);
    auto *footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("footer"));
    // A plain QWidget paints a style sheet background only with this attribute; without it the
    // white footer text would lose its dark ground.
    footer->setAttribute(Qt::WA_StyledBackground);
    footer->setStyleSheet(QStringLiteral("#footer { background: %1; } QLabel { color: white; font-weight: bold; }")
                              .arg(DynamicThemeManager::instance().colors().dark.name()));
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(12, 8, 12, 8);
    m_footerLeft = new QLabel(qtTrId("app.TotalAmount"), footer);
    m_footerRight = new QLabel(footer);
    m_footerRight->setObjectName(QStringLiteral("total"));
    m_footerRight->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    row->addWidget(m_footerLeft, 1);
    row->addWidget(m_footerRight);
    col->addWidget(m_title);
    col->addWidget(m_subTitle);
    col->addWidget(m_failure);
    // Only the rows stretch, so spare height goes to them and the footer stays at the bottom.
    col->addWidget(m_view, 1);
    col->addWidget(footer);
}

QString SummaryDialog::subTitle() const
{
    return m_subTitle->text();
}

QString SummaryDialog::footerText() const
{
    return m_footerRight->text();
}

QString SummaryDialog::failureText() const
{
    // isHidden() tells whether the bar itself was hidden, not whether it is on screen, so a
    // failure is also reported while the dialog is not yet shown.
    return m_failure->isHidden() ? QString() : m_failure->message();
}

void SummaryDialog::setSubTitle(const QString &text)
{
    m_subTitle->setText(text);
    m_subTitle->setAccessibleName(text);
}

void SummaryDialog::setFooter(const QString &total)
{
    m_footerRight->setText(total);
    // The accessible name carries the caption too, because the amount is a label of its own and
    // would otherwise be read out without its meaning.
    m_footerRight->setAccessibleName(qtTrId("app.TotalAmount") + QLatin1Char(' ') + total);
}

void SummaryDialog::setRows(QList<SummaryRow> rows)
{
    m_model->setRows(std::move(rows));
}

void SummaryDialog::showEvent(QShowEvent *e)
{
    // QDialog may position the dialog itself on showing, so it runs first and the placement below
    // has the last word. Without a parent its choice stands.
    QDialog::showEvent(e);
    // At the right-hand side of the window, centred in height.
    if (QWidget *w = parentWidget() ? parentWidget()->window() : nullptr) {
        const QRect area = screenfit::visibleArea(w);
        resize(qMin(480, area.width()), height());
        // With an area 1024 wide and 700 high from 0,0, right() is 1023; a dialog of 480 by 300
        // lands at x 535 and y 200. The width is set first because x depends on it.
        move(area.right() - width() - 8, area.top() + (area.height() - height()) / 2);
    }
}

void SummaryDialog::keyPressEvent(QKeyEvent *e)
{
    // Only the title bar's close button closes it.
    if (e->key() == Qt::Key_Escape) {
        // QDialog would reject on Escape. Accepting the event also keeps it from travelling on to
        // the parent.
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
