#include "PayWithDialog.h"

#include "shell/GeneralDialogTitle.h"

#include <QListWidget>
#include <QPointer>
#include <QVBoxLayout>

PayWithDialog::PayWithDialog(QList<PaymentTypeModel> paymentTypes, int initialIndex,
                             std::function<void(int)> onSelect, std::function<void(int)> onChoiceChange,
                             QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_onSelect(std::move(onSelect))
{
    setObjectName(QStringLiteral("PayWithDialog"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setAccessibleName(qtTrId("app.PaymentType"));
    setMaximumSize(320, 540);
    dataPointer = qBound(0, initialIndex, int(qMax<qsizetype>(0, paymentTypes.size() - 1)));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 8);
    QPointer<PayWithDialog> self(this);
    layout->addWidget(new GeneralDialogTitle(qtTrId("app.PaymentType"), [self] {
        if (self)
            self->saveData();
    }, [self] {
        if (self)
            self->reject();
    }, this));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("paymentTypes"));
    m_list->setAccessibleName(qtTrId("app.PaymentType"));
    // The names clear of the dialog's edge, the chosen one plainly marked.
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setStyleSheet(QStringLiteral("QListWidget::item { padding: 0px 16px; border: 0px; }"
                                         " QListWidget::item:selected { background: %1; color: white; }")
                              .arg(palette().color(QPalette::Highlight).name()));
    QFont f = m_list->font();
    f.setPointSize(14);
    m_list->setFont(f);
    for (const PaymentTypeModel &t : paymentTypes) {
        auto *item = new QListWidgetItem(t.description, m_list);
        item->setSizeHint(QSize(0, 48));
    }
    m_list->setCurrentRow(dataPointer);
    connect(m_list, &QListWidget::currentRowChanged, this, [this, onChoiceChange](int row) {
        if (row < 0)
            return;
        dataPointer = row;
        if (onChoiceChange)
            onChoiceChange(row);
    });
    layout->addWidget(m_list);
    resize(320, qMin(540, 60 + 50 * int(paymentTypes.size())));
}

void PayWithDialog::saveData()
{
    const int chosen = dataPointer;
    const auto onSelect = m_onSelect;
    accept();
    if (onSelect)
        onSelect(chosen);
}
