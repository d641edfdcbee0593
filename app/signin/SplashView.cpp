#include "SplashView.h"

#include "shell/Icons.h"
#include "shell/LineLabel.h"
#include "shell/Spinner.h"

#include <QFile>
#include <QLabel>
#include <QVBoxLayout>

namespace {
const QColor kSplashGrey(128, 128, 128);

// Set as font and colour rather than as style sheets: a widget with a style
// sheet is laid out and painted through the style sheet style, which the
// start page does not otherwise need.
void splashLook(QWidget *w, int points, bool bold, const QColor &color = {})
{
    // Size and weight alone: the family and the glyph fallback stay the
    // application font's as it changes.
    QFont f;
    f.setPointSize(points);
    if (bold)
        f.setWeight(QFont::Bold);
    w->setFont(f);
    if (color.isValid()) {
        QPalette p = w->palette();
        p.setColor(QPalette::WindowText, color);
        w->setPalette(p);
    }
}
} // namespace

SplashView::SplashView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("SplashScreen"));
    auto *layout = new QVBoxLayout(this);
    layout->addStretch();
    // Logo and name sit in one box so the greeting can cross-fade them as a whole.
    m_head = new QWidget(this);
    m_head->setObjectName(QStringLiteral("splashHead"));
    m_headLayout = new QVBoxLayout(m_head);
    m_headLayout->setContentsMargins(0, 0, 0, 0);
    m_logo = new QLabel(m_head);
    m_logo->setObjectName(QStringLiteral("splashLogo"));
    // A shop's own round logo when the build carries one; else the drawn logo,
    // rendered once, for the page and the greeting's avatar.
    const QString round = QStringLiteral(":/assets/icons/ic_logo_round.png");
    const QPixmap own = QFile::exists(round) ? QPixmap(round) : QPixmap();
    m_mark = !own.isNull() ? own : Icons::logo(120);
    m_logo->setPixmap(!own.isNull() ? own.scaledToWidth(120, Qt::SmoothTransformation) : m_mark);
    m_logo->setAlignment(Qt::AlignCenter);
    m_name = new LineLabel(qtTrId("app.AppName"), m_head);
    m_name->setObjectName(QStringLiteral("splashName"));
    m_name->setAlignment(Qt::AlignCenter);
    splashLook(m_name, 24, true);
    m_headLayout->addWidget(m_logo, 0, Qt::AlignCenter);
    m_headLayout->addWidget(m_name);
    layout->addWidget(m_head);
    layout->addWidget(new Spinner(this), 0, Qt::AlignCenter);
    layout->addStretch();
    m_versionLabel = new LineLabel(qtTrId("app.Version"), this);
    m_versionLabel->setObjectName(QStringLiteral("splashVersion"));
    m_versionLabel->setAlignment(Qt::AlignCenter);
    splashLook(m_versionLabel, 16, false, kSplashGrey);
    // The maker's line in the version's grey 16: one font for the two lines
    // (each text size costs the first frame a font engine of its own).
    auto *maker = new LineLabel(QStringLiteral("© Brontel POS"), this);
    maker->setAlignment(Qt::AlignCenter);
    splashLook(maker, 16, false, kSplashGrey);
    layout->addWidget(m_versionLabel);
    layout->addWidget(maker);
}
