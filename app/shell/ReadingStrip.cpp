/*
 * Floats a busy band over the top of its host and counts the reads under way to decide when it
 * shows. As no layout places it, it watches the host's resize events and sets its own geometry.
 * Every setReading(true) needs a matching setReading(false), or the band stays up.
 */
#include "ReadingStrip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>

#include <algorithm>

ReadingStrip::ReadingStrip(QWidget *host) : QFrame(host)
{
    setObjectName(QStringLiteral("readingStrip"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setStyleSheet(QStringLiteral("QFrame#readingStrip { background: rgba(255,255,255,225); border-bottom: 1px solid #90A4AE; }"
                                 "QFrame#readingStrip QLabel { color: #37474F; background: transparent; }"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 2, 10, 2);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("readingText"));
    auto *bar = m_bar = new QProgressBar(this);
    bar->setObjectName(QStringLiteral("readingBar"));
    // An equal minimum and maximum is how QProgressBar is told to show a busy indicator.
    bar->setRange(0, 0);   // no known length: a moving band
    bar->setTextVisible(false);
    bar->setFixedHeight(6);
    bar->setMaximumWidth(120);
    row->addWidget(m_text, 1);
    row->addWidget(bar, 0, Qt::AlignVCenter);
    retranslate();
    host->installEventFilter(this);
    hide();
}

void ReadingStrip::setReading(bool reading)
{
    // Two overlapping reads count 1, 2, 1, 0, so the first to end doesn't hide the band. An end
    // too many stays at 0, so the next begin still shows it.
    m_reads = std::max(0, m_reads + (reading ? 1 : -1));
    if (m_reads > 0) {
        place();
        // Siblings made after the strip would otherwise lie on top of it.
        raise();
        show();
    } else {
        hide();
    }
}

void ReadingStrip::place()
{
    if (QWidget *host = parentWidget())
        setGeometry(0, 0, host->width(), sizeHint().height());
}

bool ReadingStrip::eventFilter(QObject *watched, QEvent *e)
{
    // Only watched here, not consumed: the host still handles its own resize.
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        place();
    return QFrame::eventFilter(watched, e);
}

void ReadingStrip::retranslate()
{
    m_text->setText(qtTrId("shell.Reading"));
    setAccessibleName(m_text->text());
    // The bar draws no text, so a screen reader needs the name from here.
    m_bar->setAccessibleName(m_text->text());
}

void ReadingStrip::changeEvent(QEvent *e)
{
    if (e->type() == QEvent::LanguageChange)
        retranslate();
    QFrame::changeEvent(e);
}
