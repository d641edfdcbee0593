#include "ParingScreen.h"

#include "ParingScreenState.h"

#include "shell/Icons.h"
#include "shell/Navigator.h"
#include "shell/SnackBar.h"
#include "shell/TitleDialogClose.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QLabel *line(const QString &text, QWidget *parent, const QString &name = {})
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

} // namespace

ParingScreen::ParingScreen(QWidget *parent) : QWidget(parent), m_state(new ParingScreenState(this))
{
    setObjectName(QStringLiteral("ParingScreen"));
    setAccessibleName(qtTrId("app.ParingScreen"));
    setFocusPolicy(Qt::StrongFocus);
    // See-through: the screen that opened it, taken while it still shows (a
    // page under the navigator's top is hidden and grabs blank).
    if (parent && parent->isVisible())
        m_behind = parent->window()->grab();

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(12, 12, 12, 12);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("pairingCard"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFixedSize(300, 380);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea#pairingCard, QWidget#pairingBody { background: white; "
                                         "border-radius: 10px; } QLabel { color: #263238; background: transparent; }"));
    outer->addWidget(scroll, 0, Qt::AlignCenter);
    auto *body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("pairingBody"));
    scroll->setWidget(body);
    auto *layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);

    QPointer<ParingScreen> self(this);
    layout->addWidget(new TitleDialogClose(qtTrId("app.ParingScreen"), [self] {
        if (self)
            self->closeDialog();
    }, body));

    auto *picture = new QLabel(body);
    picture->setObjectName(QStringLiteral("pairingPicture"));
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedHeight(100);
    picture->setPixmap(Icons::pixmap(QStringLiteral("poscds"), QColor(0x26, 0x32, 0x38), 80, devicePixelRatioF()));
    picture->setAccessibleName(qtTrId("app.ParingScreen"));
    layout->addWidget(picture);
    layout->addWidget(line(qtTrId("msg.ParingScreenDesc"), body));
    layout->addWidget(line(qtTrId("msg.ParingScreenDesc2"), body));
    m_cloud = line(QString(), body, QStringLiteral("cloudID"));
    m_server = line(QString(), body, QStringLiteral("serverName"));
    layout->addWidget(m_cloud);
    layout->addWidget(m_server);
    m_code = line(QString(), body, QStringLiteral("paringCode"));
    QFont big = m_code->font();
    big.setPointSize(28);
    big.setBold(true);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    m_code->setFont(big);
    m_code->setStyleSheet(QStringLiteral("color: #2e7d32;"));
    m_code->setAccessibleName(qtTrId("pairing.Code"));
    layout->addWidget(m_code);
    m_remain = line(QString(), body, QStringLiteral("remainingSeconds"));
    layout->addWidget(m_remain);

    connect(m_state, &ParingScreenState::codeChanged, this, &ParingScreen::redraw);
    connect(m_state, &ParingScreenState::remainingChanged, this, &ParingScreen::redraw);
    connect(m_state, &ParingScreenState::message, this, [this](const QString &text) {
        // Shown on the screen underneath, which stays once this page goes.
        Navigator *nav = Navigator::of(this);
        showSnackBar(nav ? static_cast<QWidget *>(nav) : this, text);
    });
    connect(m_state, &ParingScreenState::closeRequested, this, [this] { closeRoute(this); });
    redraw();
    m_state->initState();
}

void ParingScreen::redraw()
{
    m_cloud->setText(qtTrId("app.CloudID") + QStringLiteral(" : ") + m_state->cloudID);
    m_server->setText(qtTrId("app.ServerName") + QStringLiteral(" : ") + m_state->serverName);
    m_code->setText(m_state->paringCode);
    m_remain->setText(qtTrId("app.RemainTime") + QStringLiteral(" : ") + QString::number(m_state->remainingSeconds));
}

void ParingScreen::closeDialog()
{
    m_state->closeDialog();
}

void ParingScreen::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    setFocus();
    // See-through: the page it covers, as it was when the pairing opened.
    if (!m_behind.isNull())
        return;
    if (Navigator *nav = Navigator::of(this)) {
        const int i = nav->indexOf(this);
        if (i > 0)
            if (QWidget *below = nav->widget(i - 1))
                m_behind = below->grab();
    }
}

void ParingScreen::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    if (!m_behind.isNull())
        p.drawPixmap(rect(), m_behind);
    p.fillRect(rect(), QColor(0, 0, 0, m_behind.isNull() ? 200 : 140));
}

void ParingScreen::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        closeDialog();
        return;
    }
    QWidget::keyPressEvent(e);
}
