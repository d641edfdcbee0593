#pragma once
// What the two item dialogs share: the choice rows and option items of a
// product, the ticks, the quantity, the kitchen remark and the line total.
// ProductItemDialogState (a new line) and OrderItemDialogState (a line of the
// cart) differ in how they start and what Save hands on.

#include "shell/Money.h"
#include "client/SaleReplyRecords.h"

#include <QList>
#include <QObject>
#include <QString>

#include "client/ReadState.h"

#include <qcoro/qcorotask.h>

class ItemDialogState : public QObject
{
    Q_OBJECT
public:
    // A line carries six option slots; items after the sixth cannot be ticked.
    static constexpr int kOptionSlots = 6;

    explicit ItemDialogState(QList<myAPI::RemarkList> remarks, QObject *parent = nullptr);

    const QList<myAPI::ProductChoice> &productChoices() const { return m_choices; }
    const QList<myAPI::ProductChoiceOption> &productOptions() const { return m_options; }
    const QList<bool> &selectedOptions() const { return m_selected; }
    const QList<myAPI::RemarkList> &remarkList() const { return m_remarks; }
    int selectedChoiceIdx() const { return m_selectedChoiceIdx; }
    QString quantity() const { return m_qty; }
    QString remark() const { return m_remark; }
    Money totalPrice() const { return m_totalPrice; }
    bool isLoaded() const { return m_loaded; }
    // The reads that failed, for the read-again bar (text(), readAgain()).
    ReadState *reads() { return &m_reads; }

    // Stepper: empty gives "1", else the number plus the step within 0..999.
    void changeCount(int step);
    // A typed quantity; the total follows it.
    void setQuantity(const QString &text);
    // False (with refused()) for an item the line has no slot for.
    bool handleOptionChange(int index, bool ticked);
    void appendRemark(const QString &text);
    void clearRemark();
    // Remarks whose lower-cased description starts with the typed text.
    QStringList remarkSuggestions(const QString &typed) const;
    // The quantity as a whole number above 0, or nullopt.
    std::optional<int> validQuantity() const;

    // (base + ticked charges) x quantity; unreadable texts count as 0.
    void calculateTotalPrice();
    Money sumOptionsPrice() const;
    void resetSelectedOptions();

signals:
    void loaded();
    void choicesChanged();
    void optionsChanged();
    void quantityChanged(const QString &qty);
    void totalChanged(Money total);
    void remarkChanged(const QString &remark);
    void refused(const QString &message);
    void speak(const QString &text);

protected:
    virtual Money basePrice() const = 0;
    QCoro::Task<void> loadChoices(QString productId);
    QCoro::Task<void> loadOptions(QString optionId);
    void setSelectedChoice(int index) { m_selectedChoiceIdx = index; }

    QList<myAPI::ProductChoice> m_choices;
    QList<myAPI::ProductChoiceOption> m_options;
    QList<bool> m_selected;
    QList<myAPI::RemarkList> m_remarks;
    QString m_qty = QStringLiteral("1");
    QString m_remark;
    int m_selectedChoiceIdx = 0;
    Money m_totalPrice;
    bool m_loaded = false;
    int m_optionGeneration = 0;
    // Reads again only what failed.
    QCoro::Task<> readWhatFailed();
    ReadState m_reads{[this] { return readWhatFailed(); }};
    QString m_choicesOf;   // the product whose choices were read last
    QString m_optionsOf;   // the option group read last
};

// A number read for a total: unreadable text counts as 0.
Money priceOf(const QString &text);
// "app.Choice", a blank, then the level names joined by "/".
QString choiceTitle(const QString &level1, const QString &level2, const QString &level3);
// A row's non-empty choice values joined by "/".
QString choiceDisplayName(const myAPI::ProductChoice &row);
