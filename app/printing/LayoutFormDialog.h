#pragma once
// The frame both layout editors share: the title with Save and Close, the
// paper row, and a scrolling body of rows built from a table.

#include "LayoutFormState.h"

#include <QDialog>
#include <QHash>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QVBoxLayout;

class LayoutFormDialog : public QDialog
{
    Q_OBJECT
public:
    // One row of the body; empty keys leave their control out.
    struct Row {
        const char *label = nullptr;  // translation key of the caption, or none
        QString flag;
        QString text;
        QString size;
        const char *hint = nullptr;   // translation key of the text's hint, or none
        bool gapBefore = false;
    };

    LayoutFormState *state() const { return m_state; }
    QComboBox *paperBox() const { return m_paper; }
    // The controls bound to a key (a flag may have two: a heading and its row).
    QList<QCheckBox *> checkBoxes(const QString &flagKey) const { return m_flags.value(flagKey); }
    QLineEdit *textField(const QString &textKey) const { return m_texts.value(textKey); }
    QComboBox *sizeBox(const QString &sizeKey) const { return m_sizes.value(sizeKey); }
    void save();
    // Picks a picture and uploads it as the shop's logo.
    void selectImage();
    QToolButton *uploadButton() const { return m_upload; }

protected:
    LayoutFormDialog(LayoutFormState::FormDef formDef, const QString &title, const QList<Row> &rows, QWidget *parent);

private:
    LayoutFormState *m_state = nullptr;
    QComboBox *m_paper = nullptr;
    QLabel *m_logo = nullptr;
    QToolButton *m_upload = nullptr;
    void fetchLogo();
    QWidget *m_body = nullptr;
    QHash<QString, QList<QCheckBox *>> m_flags;
    QHash<QString, QLineEdit *> m_texts;
    QHash<QString, QComboBox *> m_sizes;
    void addRow(QVBoxLayout *layout, const Row &row);
    void showValues();
};
