#include "MasterListScreen.h"

#include "DialogPlacement.h"
#include "CatalogueState.h"
#include "shell/BackgroundApp.h"
#include "shell/BackgroundMenu.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/ReorderListModel.h"
#include "shell/ReorderListView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton *titleButton(QWidget *bar, const QString &icon, const char *tooltipId)
{
    auto *b = new QToolButton(bar);
    b->setObjectName(QString::fromLatin1(tooltipId));
    if (!icon.isEmpty())
        b->setIcon(Icons::icon(icon, Qt::white, 26));
    b->setIconSize(QSize(26, 26));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolTip(qtTrId(tooltipId));
    b->setAccessibleName(qtTrId(tooltipId));
    b->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 6px; }"
                                    "QToolButton:hover { background: rgba(255,255,255,40); border-radius: 18px; }"));
    return b;
}

} // namespace

MasterListScreen::MasterListScreen(const QString &title, ReorderListModel *model, CatalogueState *state,
                                   QWidget *parent, Frame frame)
    : QWidget(parent)
{
    setAccessibleName(title);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("titleBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    const QColor primary = DynamicThemeManager::instance().colors().primary;
    bar->setStyleSheet(QStringLiteral("QWidget#titleBar { background: %1; }").arg(primary.name()));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 6, 10, 6);
    m_back = titleButton(bar, QStringLiteral("arrow_back"), QT_TRID_NOOP("shell.Back"));
    m_title = new QLabel(title, bar);
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setStyleSheet(QStringLiteral("color: white; font-size: 18pt; font-weight: 600;"));
    m_title->setAccessibleName(title);
    // No picture for it: a circular arrow glyph.
    m_refresh = titleButton(bar, QString(), QT_TRID_NOOP("app.Refresh"));
    m_refresh->setText(QStringLiteral("\u21BB"));
    m_refresh->setStyleSheet(m_refresh->styleSheet() + QStringLiteral("QToolButton { color: white; font-size: 20pt; }"));
    m_add = titleButton(bar, QStringLiteral("add"), QT_TRID_NOOP("app.Add"));
    barLayout->addWidget(m_back);
    barLayout->addWidget(m_title, 1);
    barLayout->addWidget(m_refresh);
    barLayout->addWidget(m_add);
    layout->addWidget(bar);

    m_list = new ReorderListView(model, this);
    m_list->setAccessibleName(title);
    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 10, 0, 10);
    bodyLayout->addWidget(m_list);
    if (frame == Frame::Menu)
        layout->addWidget(new BackgroundMenu(body, this), 1);
    else
        layout->addWidget(new BackgroundApp(body, this), 1);

    connect(m_back, &QToolButton::clicked, this, [this] { closeRoute(this); });
    connect(m_add, &QToolButton::clicked, this, &MasterListScreen::addRequested);
    connect(m_refresh, &QToolButton::clicked, this, &MasterListScreen::refreshRequested);
    auto *f5 = new QShortcut(QKeySequence::Refresh, this);
    connect(f5, &QShortcut::activated, this, &MasterListScreen::refreshRequested);
    connect(m_list, &ReorderListView::rowClicked, this, &MasterListScreen::rowClicked);

    showStateOn(this, state);
}

DataItemDialog *MasterListScreen::openItemDialog(const QString &mode, const QString &label, int index,
                                                 const QString &recordID, const QString &text,
                                                 DataItemDialog::SaveCallback onSave,
                                                 DataItemDialog::DeleteCallback onDelete)
{
    return openEditor(new DataItemDialog(mode, label, index, recordID, text, std::move(onSave), std::move(onDelete), this));
}
