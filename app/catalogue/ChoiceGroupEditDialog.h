#pragma once
// The choice levels dialog: up to three levels of a product, each a name and
// a comma-separated list of values. Save writes them into the product record
// and rebuilds the product's choice rows; Close drops every edit.

#include "ChoiceGroupEditState.h"

#include <QDialog>

#include <array>

class AddSaveDialogTitle;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

class ChoiceGroupEditDialog : public QDialog
{
    Q_OBJECT
public:
    ChoiceGroupEditDialog(QString productName, QList<myAPI::ProductChoice> *rows, ProductModel *product, QString price,
                          QString cost, QWidget *parent = nullptr);

    ChoiceGroupEditState *state() const { return m_state; }
    AddSaveDialogTitle *titleBar() const { return m_title; }
    QLineEdit *nameInput(int level) const { return m_cards.at(level - 1).name; }
    QPlainTextEdit *listInput(int level) const { return m_cards.at(level - 1).list; }
    QLabel *nameError(int level) const { return m_cards.at(level - 1).nameError; }
    QLabel *listError(int level) const { return m_cards.at(level - 1).listError; }
    bool cardShown(int level) const;

    void doSave();

private:
    struct Card {
        QWidget *card = nullptr;
        QLineEdit *name = nullptr;
        QLabel *nameError = nullptr;
        QPlainTextEdit *list = nullptr;
        QLabel *listError = nullptr;
    };
    QWidget *choiceCard(int level);
    void readInputs();
    void redraw();

    ChoiceGroupEditState *m_state;
    AddSaveDialogTitle *m_title = nullptr;
    std::array<Card, 3> m_cards;
};
