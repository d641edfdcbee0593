#pragma once
#include <QDialog>
#include <QList>
#include <functional>

class QPushButton;
class ThemeOptionCard;

// The theme picker. It reports the choice through `onThemeSelected` when
// Apply is pressed and never changes the theme itself; Apply leaves it open.
class ThemeSelectionDialog : public QDialog
{
    Q_OBJECT
public:
    using Callback = std::function<void(const QString &themeId)>;

    ThemeSelectionDialog(const QString &currentThemeId, Callback onThemeSelected, QWidget *parent = nullptr);

    QString selectedId() const { return m_selected; }
    QList<ThemeOptionCard *> cards() const { return m_cards; }
    QPushButton *applyButton() const { return m_apply; }
    QPushButton *cancelButton() const { return m_cancel; }

    void select(const QString &id);

private:
    QString m_selected;
    Callback m_onThemeSelected;
    QList<ThemeOptionCard *> m_cards;
    QPushButton *m_apply = nullptr;
    QPushButton *m_cancel = nullptr;
};
