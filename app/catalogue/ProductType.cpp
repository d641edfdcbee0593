#include "ProductType.h"

#include "MasterListScreen.h"
#include "ProductTypeState.h"

#include <QPointer>
#include <QVBoxLayout>

ProductType::ProductType(QWidget *parent) : QWidget(parent), m_state(new ProductTypeState(this))
{
    setObjectName(QStringLiteral("ProductType"));
    m_screen = new MasterListScreen(qtTrId("app.ProductType"), m_state->model(), m_state, this);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
    connect(m_screen, &MasterListScreen::addRequested, this, &ProductType::doAddData);
    connect(m_screen, &MasterListScreen::rowClicked, this, &ProductType::doEditData);
    connect(m_screen, &MasterListScreen::refreshRequested, m_state, [this] { m_state->getData(); });
    m_state->doInitial();
}

void ProductType::doAddData()
{
    openItem(QStringLiteral("Add"), -1, QStringLiteral("-1"), QString());
}

void ProductType::doEditData(int index)
{
    if (index < 0 || index >= m_state->rows().size())
        return;
    const ListViewModel &row = m_state->rows().at(index);
    openItem(QStringLiteral("Edit"), index, row.recordID, row.description);
}

void ProductType::openItem(const QString &mode, int index, const QString &recordID, const QString &text)
{
    QPointer<ProductTypeState> state(m_state);
    m_screen->openItemDialog(
        mode, qtTrId("app.ProductType"), index, recordID, text,
        [state](const QString &m, const QString &id, int i, const QString &t) {
            if (state)
                state->saveData(m, id, i, t);
        },
        [state](const QString &id, const QString &t) {
            if (state)
                state->deleteData(id, t);
        });
}
