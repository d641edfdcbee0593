/*
 * Fills and runs the About dialog. The constructor builds a fixed header and a scrolling body with
 * a spinner, then starts loadData, which takes the values from AboutDeviceData::load and hands
 * them to buildInfoCard; that swaps the spinner for a card of label and value rows. The scroll
 * area, body layout and spinner are members because these later steps work on them.
 */
#include "About.h"

#include "CircleAvatar.h"
#include "shell/Spinner.h"
#include "shell/DynamicThemeManager.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QSysInfo>
#include <QToolButton>
#include <QVBoxLayout>

// Filters first and cuts last, so separators do not use up the 20 places: "ab-12_cd" gives
// "AB12CD", and 32 hex digits keep their first 20. Letters outside A to Z are dropped, and text
// with no usable character gives an empty string.
QString AboutDeviceData::normalizeId(const QString &text)
{
    QString out;
    for (const QChar c : text.toUpper()) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9'))
            out.append(c);
    }
    return out.left(20);
}

QCoro::Task<AboutDeviceData> AboutDeviceData::load()
{
    AboutDeviceData d;
    d.appVersion = QCoreApplication::applicationVersion();
    if (d.appVersion.isEmpty())
        d.appVersion = QStringLiteral(BRONTEL_VERSION);
    if (d.appVersion.isEmpty())
        d.appVersion = QStringLiteral("-");
    d.buildNumber = QStringLiteral(BRONTEL_BUILD_NUMBER);
    d.osName = QSysInfo::prettyProductName();
    if (d.osName.isEmpty())
        d.osName = QStringLiteral("-");
    d.deviceName = QSysInfo::machineHostName();
    if (d.deviceName.isEmpty())
        d.deviceName = QStringLiteral("-");
    // The dash is put in after normalizeId, which would strip it; testing the result also covers
    // an id made up only of dropped characters.
    d.deviceId = normalizeId(QString::fromLatin1(QSysInfo::machineUniqueId()));
    if (d.deviceId.isEmpty())
        d.deviceId = QStringLiteral("-");
    co_return d;
}

namespace {
// Scales the picture to cover the whole header and centres it, so the overflow is cut evenly on
// both sides: a square picture in a 600 by 224 header becomes 600 by 600 and is drawn from y =
// -188. Without the picture the theme's primary colour fills the space.
class AboutHeader : public QWidget
{
public:
    explicit AboutHeader(QWidget *parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QPixmap pic = assetPixmap(QStringLiteral("assets/images/about.png"));
        if (!pic.isNull()) {
            const QPixmap s = pic.scaled(size(), Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            p.drawPixmap((width() - s.width()) / 2, (height() - s.height()) / 2, s);
        } else {
            p.fillRect(rect(), DynamicThemeManager::instance().colors().primary);
        }
    }
};
} // namespace

About::About(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("About"));
    setWindowTitle(qtTrId("app.AppName"));
    QWidget *win = parent ? parent->window() : nullptr;
    // A parent window of 500 by 500 gives 460 by 425; the header then takes 170, and a fifth of
    // that, 34, is raised to the logo's lower limit of 36. Without a parent the dialog is 600 by
    // 560.
    const int w = std::min(600, win ? int(win->width() * 0.92) : 600);
    const int h = std::min(560, win ? int(win->height() * 0.85) : 560);
    resize(w, h);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    const int headerHeight = int(h * 0.4);
    auto *header = new AboutHeader(this);
    header->setFixedHeight(headerHeight);
    auto *headerLayout = new QGridLayout(header);
    auto *close = new QToolButton(header);
    close->setObjectName(QStringLiteral("about_close"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(qtTrId("app.Close"));
    close->setAccessibleName(close->toolTip());
    close->setStyleSheet(QStringLiteral("QToolButton { color: white; background: rgba(0,0,0,110); border-radius: 14px; padding: 4px 8px; }"));
    connect(close, &QToolButton::clicked, this, &QDialog::reject);
    const int logoSize = std::clamp(int(headerHeight * 0.2), 36, 52);
    auto *logo = new CircleAvatar(logoSize, header);
    logo->setBorder(2);
    const QPixmap round = assetPixmap(QStringLiteral("assets/icons/ic_logo_round.png"));
    logo->setFallback(!round.isNull() ? round : QIcon(QStringLiteral(":/assets/images/logo.svg")).pixmap(logoSize * 2, logoSize * 2));
    auto *name = new QLabel(qtTrId("app.AppName"), header);
    name->setStyleSheet(QStringLiteral("color: white; font-size: 26pt; font-weight: 900;"));
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(logo);
    bottom->addWidget(name, 1);
    headerLayout->addWidget(close, 0, 0, Qt::AlignRight | Qt::AlignTop);
    headerLayout->setRowStretch(1, 1);
    headerLayout->addLayout(bottom, 2, 0);
    layout->addWidget(header);

    m_scroll = new QScrollArea(this);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    body->setStyleSheet(QStringLiteral("background: white;"));
    m_bodyLayout = new QVBoxLayout(body);
    m_loading = new Spinner(body);
    m_bodyLayout->addWidget(m_loading, 0, Qt::AlignCenter);
    m_scroll->setWidget(body);
    layout->addWidget(m_scroll, 1);

    close->setFocus();
    // Comes last, as loadData can reach buildInfoCard before the constructor returns, and that
    // needs the body layout and the spinner.
    loadData();
}

QCoro::Task<> About::loadData()
{
    // The dialog may be deleted during the wait; the guard then ends the coroutine before it
    // touches a member.
    QPointer<About> self(this);
    const AboutDeviceData d = co_await AboutDeviceData::load();
    if (!self)
        co_return;
    buildInfoCard(d);
}

void About::buildInfoCard(const AboutDeviceData &d)
{
    delete m_loading;
    m_loading = nullptr;
    // The order matters: the row at index 4, the device id, gets the monospace style below.
    m_rows = {{qtTrId("app.Version"), d.appVersion},
              {qtTrId("app.Build"), d.buildNumber},
              {QStringLiteral("OS"), d.osName},
              {qtTrId("app.Device"), d.deviceName},
              {QStringLiteral("ID"), d.deviceId}};
    auto *card = new QFrame;
    card->setObjectName(QStringLiteral("infoCard"));
    card->setStyleSheet(QStringLiteral("QFrame#infoCard { border: 1px solid #E0E0E0; border-radius: 12px; }"));
    auto *grid = new QGridLayout(card);
    for (int i = 0; i < m_rows.size(); ++i) {
        auto *label = new QLabel(m_rows[i].first, card);
        label->setFixedWidth(90);
        label->setStyleSheet(QStringLiteral("color: #757575;"));
        auto *value = new QLabel(m_rows[i].second, card);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        value->setStyleSheet(i == 4 ? QStringLiteral("font-family: monospace; letter-spacing: 1px; font-weight: 600; color: #212121;")
                                    : QStringLiteral("font-weight: 600; color: #212121;"));
        // Values take the even grid rows and separators the odd ones between them: five rows use 0
        // to 8, with lines at 1, 3, 5 and 7.
        grid->addWidget(label, i * 2, 0);
        grid->addWidget(value, i * 2, 1);
        if (i < m_rows.size() - 1) {
            auto *line = new QFrame(card);
            line->setFrameShape(QFrame::HLine);
            line->setStyleSheet(QStringLiteral("color: #EEEEEE;"));
            grid->addWidget(line, i * 2 + 1, 0, 1, 2);
        }
    }
    m_bodyLayout->addWidget(card);
    auto *copyright = new QLabel(qtTrId("app.Copyright"));
    copyright->setAlignment(Qt::AlignCenter);
    copyright->setStyleSheet(QStringLiteral("color: grey; font-size: 9pt;"));
    m_bodyLayout->addWidget(copyright);
    m_bodyLayout->addStretch();
    // Set last, so loaded() is true only once the rows and the card exist.
    m_loaded = true;
}

void About::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Back) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) {
        QScrollBar *bar = m_scroll->verticalScrollBar();
        // Clamped so the animation ends at the edge: from 450 with a maximum of 500, Down aims at
        // 500, not 570. No start value is set, so it starts from the bar's current value.
        const int target = std::clamp(bar->value() + (e->key() == Qt::Key_Down ? 120 : -120), bar->minimum(), bar->maximum());
        auto *anim = new QPropertyAnimation(bar, "value", this);
        anim->setDuration(140);
        anim->setEasingCurve(QEasingCurve::OutCubic);
        anim->setEndValue(target);
        anim->start(QAbstractAnimation::DeleteWhenStopped);
        return;
    }
    QDialog::keyPressEvent(e);
}
