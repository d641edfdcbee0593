/*
 * Stacks one label per line of the text in a layout without gaps, and rebuilds the whole stack on
 * each setText.
 */
#include "SafetyText.h"

#include "ElidedLabel.h"

#include <QVBoxLayout>

SafetyText::SafetyText(const QString &text, const QFont &font, const QColor &color, QWidget *parent)
    : QWidget(parent), m_font(font), m_color(color)
{
    setObjectName(QStringLiteral("SafetyText"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    setText(text);
}

QStringList SafetyText::lines() const { return m_text.split(QLatin1Char('\n')); }

void SafetyText::setText(const QString &text)
{
    // Stored first, because lines() below splits m_text. Empty lines are kept: "a\n\nb" makes
    // three labels.
    m_text = text;
    while (QLayoutItem *item = m_layout->takeAt(0)) {
        // takeAt only unhooks the item from the layout; the label and the item are separate
        // objects and both have to be deleted.
        delete item->widget();
        delete item;
    }
    for (const QString &line : lines()) {
        auto *label = new ElidedLabel(line, this);
        label->setFont(m_font.family().isEmpty() ? font() : m_font);
        label->setColor(m_color.isValid() ? m_color : palette().color(QPalette::WindowText));
        m_layout->addWidget(label);
    }
}
