#pragma once
#include <QFont>
#include <QWidget>

class QVBoxLayout;

// Shows a multi-line text one line per "\n", each cut with an ellipsis.
class SafetyText : public QWidget
{
    Q_OBJECT
public:
    explicit SafetyText(const QString &text, const QFont &font = QFont(), const QColor &color = QColor(),
                        QWidget *parent = nullptr);
    void setText(const QString &text);
    QString text() const { return m_text; }
    QStringList lines() const;

private:
    QString m_text;
    QFont m_font;
    QColor m_color;
    QVBoxLayout *m_layout;
};
