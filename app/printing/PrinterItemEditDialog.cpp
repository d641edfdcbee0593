/*
 * Runs the modal form for one printer record, keeping the edited values in a
 * PrinterItemEditDialogState rather than in the widgets. User edits are written to that state as
 * they happen, and the state's signals cause the lists, the fields and the department boxes to be
 * filled from it again. Save and delete are coroutines sharing one in-progress flag; they hide the
 * dialog while the callback given by the caller stores the change, then accept it or show it
 * again. A callback may outlive the dialog, so members are touched after a wait only once a
 * QPointer has shown that the dialog still exists.
 */
#include "PrinterItemEditDialog.h"

#include "ScanScreen.h"

#include "shell/ReadAgainBinding.h"
#include "shell/SaveDeleteDialogTitle.h"
#include "shell/SnackBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Wraps the control in a row of its own; adding it to the row's layout makes the row its parent.
// Hiding the returned row therefore hides the caption and the control together, which
// showTypeRows() relies on for the address.
QWidget *captioned(const QString &caption, QWidget *control, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *l = new QVBoxLayout(row);
    l->setContentsMargins(0, 4, 0, 4);
    auto *label = new QLabel(caption, row);
    label->setStyleSheet(QStringLiteral("font-size: 12pt; color: #555;"));
    l->addWidget(label);
    l->addWidget(control);
    control->setAccessibleName(caption);
    return row;
}

QCheckBox *switchRow(const QString &caption, QWidget *parent)
{
    auto *box = new QCheckBox(caption, parent);
    box->setAccessibleName(caption);
    box->setStyleSheet(QStringLiteral("font-size: 14pt;"));
    return box;
}

// Selects the entry whose data is `value`; none when it is not offered.
void selectData(QComboBox *combo, const QString &value)
{
    // findData() gives -1 for a value that is not in the list, and index -1 leaves the combo blank
    // instead of showing an unrelated entry.
    combo->setCurrentIndex(combo->findData(value));
}

} // namespace

// Builds the widgets, connects them to the state and only then starts loading, so that a signal
// emitted during doInitial() already finds its handler.
PrinterItemEditDialog::PrinterItemEditDialog(QString mode, QString printPath, QString recordID, SaveCallback onSave,
                                             DeleteCallback onDelete, QWidget *parent)
    : QDialog(parent)
    , m_state(new PrinterItemEditDialogState(std::move(mode), std::move(printPath), std::move(recordID), this))
    , m_onSave(std::move(onSave))
    , m_onDelete(std::move(onDelete))
{
    setObjectName(QStringLiteral("PrinterItemEditDialog"));
    setModal(true);
    setMaximumSize(360, 840);
    resize(360, 640);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // QCoro tasks start at once and run on after the returned task is dropped, so these plain
    // lambdas are enough to launch save() and remove().
    m_title = new SaveDeleteDialogTitle([this] { save(); }, [this] { remove(); }, m_state->mode(), this);
    outer->addWidget(m_title);
    outer->addWidget(bindReadAgain(m_state->reads(), this));

    // Has no parent until setWidget() below hands it to the scroll area, which then owns it and
    // the rows inside.
    auto *form = new QWidget;
    auto *l = new QVBoxLayout(form);
    l->setContentsMargins(12, 8, 12, 12);
    m_active = switchRow(qtTrId("app.Status"), form);
    l->addWidget(m_active);
    m_name = new QLineEdit(form);
    l->addWidget(captioned(qtTrId("app.PrinterName"), m_name, form));
    m_brand = new QComboBox(form);
    l->addWidget(captioned(qtTrId("app.Brand"), m_brand, form));
    m_paper = new QComboBox(form);
    // Paper sizes are filled in here, once; brands and types wait for listsLoaded and are filled
    // by fillLists().
    for (const QString &p : m_state->paperSizeList())
        m_paper->addItem(p, p);
    l->addWidget(captioned(qtTrId("app.PaperSize"), m_paper, form));
    m_type = new QComboBox(form);
    l->addWidget(captioned(qtTrId("app.PrinterType"), m_type, form));
    m_address = new QLineEdit(form);
    m_addressRow = captioned(qtTrId("app.PrinterAddress"), m_address, form);
    l->addWidget(m_addressRow);
    m_space = new QWidget(form);
    m_space->setFixedHeight(74);
    l->addWidget(m_space);
    // Built by hand because the caption stands over two widgets, the field and the button. Both
    // are children of m_macRow, so one setVisible() covers them.
    m_macRow = new QWidget(form);
    auto *macLine = new QHBoxLayout;
    m_mac = new QLineEdit(m_macRow);
    m_mac->setPlaceholderText(QStringLiteral("00:00:00:00"));
    auto *bt = new QToolButton(m_macRow);
    bt->setObjectName(QStringLiteral("bluetoothButton"));
    bt->setText(QStringLiteral("BT"));
    bt->setToolTip(qtTrId("printsetup.PickBluetooth"));
    bt->setAccessibleName(bt->toolTip());
    macLine->addWidget(m_mac, 1);
    macLine->addWidget(bt);
    auto *macLayout = new QVBoxLayout(m_macRow);
    macLayout->setContentsMargins(0, 4, 0, 4);
    auto *macLabel = new QLabel(qtTrId("app.MacAddress"), m_macRow);
    macLabel->setStyleSheet(QStringLiteral("font-size: 12pt; color: #555;"));
    m_mac->setAccessibleName(qtTrId("app.MacAddress"));
    macLayout->addWidget(macLabel);
    macLayout->addLayout(macLine);
    l->addWidget(m_macRow);
    m_printReceipt = switchRow(qtTrId("app.PrintReceipt"), form);
    m_printOrder = switchRow(qtTrId("app.PrintOrder"), form);
    m_printAlarm = switchRow(qtTrId("app.PrintAlarm"), form);
    l->addWidget(m_printReceipt);
    l->addWidget(m_printOrder);
    l->addWidget(m_printAlarm);
    auto *rule = new QFrame(form);
    rule->setFrameShape(QFrame::HLine);
    l->addWidget(rule);
    l->addWidget(new QLabel(qtTrId("app.PrintToDepartment"), form));
    m_departments = new QWidget(form);
    m_departmentLayout = new QVBoxLayout(m_departments);
    m_departmentLayout->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_departments);
    l->addStretch();
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(form);
    outer->addWidget(scroll, 1);

    // toggled also fires when fillForm() changes a box, which merely writes the same value back.
    // The text fields use textEdited and the combos activated, which report user actions only, so
    // filling the form does not come back as an edit.
    connect(m_active, &QCheckBox::toggled, this, [this](bool on) { m_state->isActive = on; });
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->printerName = t; });
    connect(m_address, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->printerAddress = t; });
    connect(m_mac, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->macAddress = t; });
    connect(m_printReceipt, &QCheckBox::toggled, this, [this](bool on) { m_state->printReceipt = on; });
    connect(m_printAlarm, &QCheckBox::toggled, this, [this](bool on) { m_state->printAlarm = on; });
    // Switching this off greys out the departments but leaves their ticks in itemCheck, so they
    // are still there when it is switched on again.
    connect(m_printOrder, &QCheckBox::toggled, this, [this](bool on) {
        m_state->printOrder = on;
        m_departments->setEnabled(on);
    });
    connect(m_brand, &QComboBox::activated, this, [this](int i) { m_state->getPrinterBrandInfo(m_brand->itemText(i)); });
    connect(m_paper, &QComboBox::activated, this, [this](int i) { m_state->paperSize = m_paper->itemData(i).toString(); });
    // The rows that depend on the type are not switched here: showTypeRows() runs from fillForm(),
    // which the state reaches through formChanged.
    connect(m_type, &QComboBox::activated, this, [this](int i) { m_state->setPrinterType(m_type->itemData(i).toString()); });
    connect(bt, &QToolButton::clicked, this, &PrinterItemEditDialog::pickBluetooth);
    // The order matters: refilling a combo loses its selection, and fillForm() then selects the
    // state's value again.
    connect(m_state, &PrinterItemEditDialogState::listsLoaded, this, [this] {
        fillLists();
        fillForm();
    });
    connect(m_state, &PrinterItemEditDialogState::recordLoaded, this, &PrinterItemEditDialog::fillForm);
    connect(m_state, &PrinterItemEditDialogState::formChanged, this, &PrinterItemEditDialog::fillForm);
    connect(m_state, &PrinterItemEditDialogState::departmentChecksChanged, this, &PrinterItemEditDialog::fillDepartments);
    // Shows the state's starting values before doInitial() is called.
    fillForm();
    m_state->doInitial();
}

// Brands use their description as both text and data, so m_state->brand is matched by description;
// types show the Thai text but are matched by referCode. The first item added to an empty combo
// becomes current, without activated being emitted, so the state keeps its value until fillForm()
// selects it.
void PrinterItemEditDialog::fillLists()
{
    m_brand->clear();
    for (const auto &b : m_state->brandList())
        m_brand->addItem(b.description, b.description);
    m_type->clear();
    for (const auto &t : m_state->printerTypeList())
        m_type->addItem(t.referDescThai, t.referCode);
    fillDepartments();
}

// Rebuilds the boxes from scratch. A box is tied to its department by position alone: box 2 reads
// itemCheck.value(2) and reports index 2, so departmentList() and itemCheck must keep the same
// order.
void PrinterItemEditDialog::fillDepartments()
{
    qDeleteAll(m_departmentBoxes);
    m_departmentBoxes.clear();
    const auto &deps = m_state->departmentList();
    for (int i = 0; i < deps.size(); ++i) {
        auto *box = new QCheckBox(deps[i].description, m_departments);
        box->setAccessibleName(deps[i].description);
        // Set before the connect below, so that the initial tick is not reported to the state as a
        // change.
        box->setChecked(m_state->itemCheck.value(i));
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) { m_state->setDepartmentChecked(i, on); });
        m_departmentLayout->addWidget(box);
        m_departmentBoxes << box;
    }
}

// Copies the state into the widgets and can be called repeatedly. It only updates the department
// boxes that exist; creating them is left to fillDepartments().
void PrinterItemEditDialog::fillForm()
{
    m_active->setChecked(m_state->isActive);
    m_name->setText(m_state->printerName);
    m_address->setText(m_state->printerAddress);
    m_mac->setText(m_state->macAddress);
    selectData(m_brand, m_state->brand);
    selectData(m_paper, m_state->paperSize);
    selectData(m_type, m_state->printerType);
    m_printReceipt->setChecked(m_state->printReceipt);
    m_printOrder->setChecked(m_state->printOrder);
    m_printAlarm->setChecked(m_state->printAlarm);
    m_departments->setEnabled(m_state->printOrder);
    for (int i = 0; i < m_departmentBoxes.size(); ++i)
        m_departmentBoxes[i]->setChecked(m_state->itemCheck.value(i));
    showTypeRows();
}

// Shows at most one of the three, so type "4" gives the MAC row without address or spacer, and an
// unlisted type gives none. Only visibility changes: text typed in a row that is now hidden stays
// in the state.
void PrinterItemEditDialog::showTypeRows()
{
    m_addressRow->setVisible(m_state->printerType == QLatin1String("3"));
    m_space->setVisible(m_state->printerType == QLatin1String("2"));
    m_macRow->setVisible(m_state->printerType == QLatin1String("4"));
}

// Checks the state, has it produce the record, then passes that to the caller's callback. Each
// early return before the first wait leaves m_saving false, so Save can be pressed again.
QCoro::Task<void> PrinterItemEditDialog::save()
{
    if (m_saving)
        co_return;
    const QString notYet = m_state->whyNotSave();
    if (!notYet.isEmpty()) {
        // The form stays as typed; Read again, then Save.
        showSnackBar(this, notYet);
        co_return;
    }
    if (!m_state->isReady())
        co_return;
    // Set before the first wait, since the event loop runs meanwhile and a second click on Save or
    // Delete must return at once. Every later path on which the dialog survives has to clear it.
    m_saving = true;
    QPointer<PrinterItemEditDialog> self(this);
    const std::optional<PrinterModel> record = co_await m_state->doSaveData();
    if (!self)
        co_return;
    if (!record) {
        m_saving = false;
        showSnackBar(this, qtTrId("printsetup.NoRecordID"));
        co_return;
    }
    QList<PrinterModel> one{*record};
    const QString mode = m_state->mode();
    // Copies, taken before the wait below, so the callback gets the departments and ticks as they
    // stood at this moment, with matching positions.
    const auto deps = m_state->departmentList();
    const auto checks = m_state->itemCheck;
    // Hidden until the list has stored it: a failure brings the form back for a retry.
    hide();
    const myAPI::WriteResult r = co_await m_onSave(mode, one, deps, checks);
    if (!self)
        co_return;
    m_saving = false;
    if (r.ok())
        accept();
    else
        show();
}

// Does nothing when the state holds no stored record, as there is no ID to delete. Otherwise it
// follows the same hide, wait, then accept or show sequence as save().
QCoro::Task<void> PrinterItemEditDialog::remove()
{
    if (m_saving || m_state->printerData().isEmpty())
        co_return;
    m_saving = true;
    QPointer<PrinterItemEditDialog> self(this);
    const QString id = m_state->printerData().first().recordID;
    hide();
    const myAPI::WriteResult r = co_await m_onDelete(id);
    if (!self)
        co_return;
    m_saving = false;
    if (r.ok())
        accept();
    else
        show();
}

// Opens the picker without blocking; the result is taken up later, when finished is emitted. That
// signal comes for a cancelled picker too, so setMacAddress() runs in either case, after the reset
// made here.
void PrinterItemEditDialog::pickBluetooth()
{
    PrinterItemEditDialogState::resetMacAddress();
    auto *picker = new ScanScreen(this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<PrinterItemEditDialog> self(this);
    connect(picker, &QDialog::finished, this, [self] {
        if (self)
            self->m_state->setMacAddress();
    });
    picker->open();
}
