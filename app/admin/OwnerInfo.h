/*
 * Shows an OwnerInfoState and passes user edits back to it; the state does the reading, checking
 * and saving. The widget accessors return pointers the page keeps owning.
 */
#pragma once
// The shop record page: nine sections of fields and switches, saved whole.

#include <QHash>
#include <QList>
#include <QWidget>

class OwnerInfoState;
class QComboBox;
class QCheckBox;
class QGridLayout;
class QLineEdit;
class QRadioButton;
class QStackedWidget;
class QToolButton;

class OwnerInfo : public QWidget
{
    Q_OBJECT
public:
    explicit OwnerInfo(QWidget *parent = nullptr);

    OwnerInfoState *state() const { return m_state; }
    // Returns nullptr for a label id that has no text field.
    QLineEdit *field(const QString &labelKey) const;
    QComboBox *taxTypeBox() const { return m_taxType; }
    QComboBox *dateFormatBox() const { return m_dateFormat; }
    QToolButton *saveButton() const { return m_save; }
    bool isLandscape() const { return m_landscape; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void showRecord();
    void fillLists();
    void arrange();
    void save();

    OwnerInfoState *m_state = nullptr;
    QStackedWidget *m_stack = nullptr;
    QGridLayout *m_grid = nullptr;
    // In the order they were created, which decides the column and row each card gets.
    QList<QWidget *> m_sections;
    QHash<QString, QLineEdit *> m_fields;
    QComboBox *m_taxType = nullptr;
    QComboBox *m_dateFormat = nullptr;
    QHash<QString, QCheckBox *> m_checks;
    QRadioButton *m_drawerAll = nullptr, *m_drawerCash = nullptr, *m_tableData = nullptr, *m_tableAll = nullptr;
    QToolButton *m_save = nullptr;
    bool m_landscape = false;
    // False until the first arrange, when m_landscape does not yet describe a real layout.
    bool m_arranged = false;
};
