/*
 * Draws the coloured title row of the stock screens, builds the frame around a screen's body, and
 * shows short notes at the bottom of a window. A screen calls frame() once, fills the column it
 * gets back, and listens to backClicked, since the bar itself does not navigate. The note function
 * is independent of the bar and keeps its own record of the label on show.
 */
#include "StockTitleBar.h"

#include "shell/BackgroundApp.h"
#include "shell/DynamicThemeManager.h"
#include "shell/Icons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

StockTitleBar::StockTitleBar(const QString &title, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("StockTitleBar"));
    setFixedHeight(56);
    m_layout = new QHBoxLayout(this);
    m_layout->setContentsMargins(6, 0, 6, 0);
    m_layout->setSpacing(4);
    m_back = new QToolButton(this);
    m_back->setIcon(Icons::icon(QStringLiteral("arrow_back"), Qt::white, 24));
    m_back->setIconSize(QSize(24, 24));
    m_back->setAutoRaise(true);
    m_back->setToolTip(qtTrId("shell.Back"));
    m_back->setAccessibleName(qtTrId("shell.Back"));
    m_back->setFocusPolicy(Qt::NoFocus);
    connect(m_back, &QToolButton::clicked, this, &StockTitleBar::backClicked);
    m_layout->addWidget(m_back);
    m_title = new QLabel(title, this);
    m_title->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: 600;"));
    m_title->setAccessibleName(title);
    // The stretch gives the title all spare width, which pushes the buttons of addAction() to the
    // right edge in the order they are added.
    m_layout->addWidget(m_title, 1);
    // paintEvent() reads the palette anew on each paint, so a repaint is enough to follow a theme
    // change.
    connect(&DynamicThemeManager::instance(), &DynamicThemeManager::changed, this, qOverload<>(&QWidget::update));
}

StockTitleBar *StockTitleBar::frame(QWidget *screen, const QString &title, QVBoxLayout **column)
{
    auto *content = new QWidget;
    auto *col = new QVBoxLayout(content);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto *bar = new StockTitleBar(title, content);
    col->addWidget(bar);
    // A widget holds one layout, so `screen` must not have one yet and must not be framed twice.
    auto *outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new BackgroundApp(content, screen));
    *column = col;
    return bar;
}

void StockTitleBar::setTitle(const QString &title)
{
    m_title->setText(title);
    m_title->setAccessibleName(title);
}

QToolButton *StockTitleBar::addAction(const QString &icon, const char *tooltipId, std::function<void()> action)
{
    auto *b = new QToolButton(this);
    b->setIcon(Icons::icon(icon, Qt::white, 24));
    b->setIconSize(QSize(24, 24));
    b->setAutoRaise(true);
    b->setToolTip(qtTrId(tooltipId));
    b->setAccessibleName(qtTrId(tooltipId));
    b->setFocusPolicy(Qt::NoFocus);
    // The action is copied into the connection and lives as long as the button, so whatever it
    // captures by pointer or reference must last that long too.
    connect(b, &QToolButton::clicked, this, [action] { action(); });
    m_layout->addWidget(b);
    return b;
}

void StockTitleBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), DynamicThemeManager::instance().colors().primary);
}

void showPlainSnack(QWidget *context, const QString &text, int ms)
{
    QWidget *win = context ? context->window() : nullptr;
    if (!win)
        return;
    // One note at a time for the whole program, whichever window it is in. The QPointer turns null
    // when the label is deleted, by its timer or with its window, so a stale label is not touched
    // here.
    static QPointer<QLabel> current;
    if (current)
        current->deleteLater();
    auto *bar = new QLabel(text, win);
    bar->setObjectName(QStringLiteral("StockPlainSnack"));
    bar->setAccessibleName(text);
    bar->setWordWrap(true);
    bar->setStyleSheet(QStringLiteral("background: #323232; color: white; padding: 12px 16px; font-size: 15px;"));
    // The width is fixed before adjustSize() so that the height comes from the text wrapped at
    // that width; move() then needs this height to set the note on the bottom edge.
    bar->setFixedWidth(win->width());
    bar->adjustSize();
    bar->move(0, win->height() - bar->height());
    bar->show();
    bar->raise();
    current = bar;
    // The label is the timer's context, so a replaced note takes its timer with it. A second note
    // shown after 1 s of a 3 s one still gets its own full 3 s.
    QTimer::singleShot(ms, bar, &QObject::deleteLater);
}
