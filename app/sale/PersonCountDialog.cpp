#include "PersonCountDialog.h"

#include "SaleSummary.h"

#include "shell/CustomMaxValueInputFormatter.h"
#include "shell/GeneralDialogTitle.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

QString PersonCountDialog::doUpdateCount(const QString &sign, const QString &text)
{
    const auto n = sale::readWholeNumber(text);
    if (!n)
        return text;
    qint64 v = *n;
    if (sign == QLatin1String("+") && v <= 998)
        ++v;
    else if (sign == QLatin1String("-") && v >= 1)
        --v;
    return QString::number(v);
}

PersonCountDialog::PersonCountDialog(int personCount, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("PersonCountDialog"));
    setModal(true);
    setAccessibleName(qtTrId("app.NumberPeople"));
    setMaximumSize(260, 200);
    auto *col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 12);
    col->addWidget(new GeneralDialogTitle(qtTrId("app.NumberPeople"), [this] { saveData(); }, [this] { reject(); },
                                          this));
    m_count = new QLineEdit(QString::number(personCount), this);
    m_count->setFixedSize(80, 36);
    m_count->setAlignment(Qt::AlignCenter);
    m_count->setMaxLength(3);
    m_count->setInputMethodHints(Qt::ImhDigitsOnly);
    auto *cap = new CustomMaxValueInputFormatter(m_count);
    cap->setDigitsOnly(true);
    m_count->setValidator(cap);
    m_count->setAccessibleName(qtTrId("app.NumberPeople"));
    auto button = [this](const QString &glyph, const QString &sign, const QString &name) {
        auto *b = new QToolButton(this);
        b->setText(glyph);
        b->setToolTip(name);
        b->setAccessibleName(name);
        b->setFixedSize(40, 40);
        connect(b, &QToolButton::clicked, this, [this, sign] { m_count->setText(doUpdateCount(sign, m_count->text())); });
        return b;
    };
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(button(QStringLiteral("−"), QStringLiteral("-"), qtTrId("sale.Less")));
    row->addWidget(m_count);
    row->addWidget(button(QStringLiteral("+"), QStringLiteral("+"), qtTrId("sale.More")));
    row->addStretch(1);
    col->addLayout(row);
    m_count->setFocus();
}

void PersonCountDialog::saveData()
{
    emit saved(m_count->text());
    accept();
}
