#include "Remark.h"

#include "MasterListScreen.h"
#include "RemarkState.h"

#include <QPointer>
#include <QVBoxLayout>

Remark::Remark(QWidget *parent) : QWidget(parent), m_state(new RemarkState(this))
{
    setObjectName(QStringLiteral("Remark"));
    m_screen = new MasterListScreen(qtTrId("app.Remark"), m_state->model(), m_state, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
    connect(m_screen, &MasterListScreen::addRequested, this, &Remark::doAddData);
    connect(m_screen, &MasterListScreen::rowClicked, this, &Remark::doEditData);
    connect(m_screen, &MasterListScreen::refreshRequested, m_state, [this] { m_state->getData(); });
    m_state->doInitial();
}

void Remark::doAddData()
{
    openItem(QStringLiteral("Add"), -1, QStringLiteral("-1"), QString());
}

void Remark::doEditData(int index)
{
    if (index < 0 || index >= m_state->rows().size())
        return;
    const ListViewModel &row = m_state->rows().at(index);
    openItem(QStringLiteral("Edit"), index, row.recordID, row.description);
}

void Remark::openItem(const QString &mode, int index, const QString &recordID, const QString &text)
{
    QPointer<RemarkState> state(m_state);
    m_screen->openItemDialog(
        mode, qtTrId("app.Remark"), index, recordID, text,
        [state](const QString &, const QString &id, int i, const QString &t) {
            if (state)
                state->updateData(t, id, i);
        },
        [state](const QString &id, const QString &t) {
            if (state)
                state->deleteData(id, t);
        });
}
