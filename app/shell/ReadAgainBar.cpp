/*
 * Shows what could not be read and lets the user ask for another try. A tap turns the button off
 * and emits readAgain; the owner then reports the outcome through showFailure, which turns the
 * button on again and shows or hides the bar by whether there is text.
 */
#include "ReadAgainBar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

ReadAgainBar::ReadAgainBar(QWidget *parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("readAgainBar"));
    setFrameShape(QFrame::StyledPanel);
    setStyleSheet(QStringLiteral("QFrame#readAgainBar { background: #FDECEA; border: 1px solid #D32F2F; border-radius: 6px; }"
                                 "QFrame#readAgainBar QLabel { color: #B71C1C; background: transparent; border: none; }"));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 6, 8, 6);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("readAgainText"));
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(m_text, 1);
    m_button = new QPushButton(this);
    m_button->setObjectName(QStringLiteral("readAgainButton"));
    m_button->setMinimumHeight(44);
    m_button->setMinimumWidth(120);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    connect(m_button, &QPushButton::clicked, this, [this] {
        // Off until the screen says its read is done or failed again.
        m_button->setEnabled(false);
        emit readAgain();
    });
    retranslate();
    // Starts hidden; showFailure with a text brings it up.
    hide();
}

void ReadAgainBar::retranslate()
{
    m_button->setText(qtTrId("shell.ReadAgain"));
    m_button->setAccessibleName(qtTrId("shell.ReadAgain"));
    setAccessibleName(qtTrId("shell.ListsNotRead"));
}

void ReadAgainBar::changeEvent(QEvent *e)
{
    // The failure text is the screen's, made again by its source.
    if (e->type() == QEvent::LanguageChange) {
        retranslate();
        // setMessage, not showFailure: a language switch in the middle of a read must not turn the
        // button back on or change whether the bar shows. Without a source the old text stays.
        if (m_source)
            setMessage(m_source());
    }
    QFrame::changeEvent(e);
}

void ReadAgainBar::showFailure(const QString &message)
{
    setMessage(message);
    // Done for an empty message too, so the button is ready when the bar next appears.
    m_button->setEnabled(true);
    setVisible(!message.isEmpty());
}

void ReadAgainBar::setMessage(const QString &message)
{
    m_text->setText(message);
    m_text->setAccessibleName(message);
}

QString ReadAgainBar::message() const
{
    return m_text->text();
}

void ReadAgainBar::setReading(bool reading)
{
    // Touches the button alone; the bar and its message stay as they are while the read runs.
    m_button->setEnabled(!reading);
}
