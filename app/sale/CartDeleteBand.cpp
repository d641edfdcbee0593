#include "CartDeleteBand.h"

#include "shell/ConfirmDismissible.h"

#include <QAbstractItemModel>
#include <QMouseEvent>
#include <QTableView>
#include <QToolButton>

CartDeleteBand::CartDeleteBand(QTableView *view, std::function<void(int row)> onDelete)
    : QObject(view), m_view(view), m_onDelete(std::move(onDelete))
{
    view->viewport()->installEventFilter(this);
    // Rows move when the cart is read again: the band would cover another line.
    connect(view->model(), &QAbstractItemModel::modelAboutToBeReset, this, &CartDeleteBand::close);
    connect(view->model(), &QAbstractItemModel::rowsAboutToBeRemoved, this, &CartDeleteBand::close);
    connect(view->model(), &QAbstractItemModel::rowsAboutToBeInserted, this, &CartDeleteBand::close);
}

ConfirmDismissible *CartDeleteBand::band() const { return m_band.data(); }

void CartDeleteBand::show(int row)
{
    close();
    QAbstractItemModel *model = m_view->model();
    if (row < 0 || row >= model->rowCount())
        return;
    auto *band = new ConfirmDismissible(new QWidget, nullptr);
    band->setShowConfirm(true);
    band->setAccessibleName(model->index(row, 0).data(Qt::AccessibleTextRole).toString());
    connect(band->closeButton(), &QToolButton::clicked, this, &CartDeleteBand::close);
    connect(band->deleteButton(), &QToolButton::clicked, this, [this] {
        const int target = m_row;
        close();
        if (m_onDelete && target >= 0)
            m_onDelete(target);
    });
    m_row = row;
    m_band = band;
    if (model->columnCount() > 1)
        m_view->setSpan(row, 0, 1, model->columnCount());
    m_view->setIndexWidget(model->index(row, 0), band);
}

void CartDeleteBand::close()
{
    if (m_row < 0)
        return;
    const int row = m_row;
    m_row = -1;
    QAbstractItemModel *model = m_view->model();
    if (row < model->rowCount()) {
        m_view->setSpan(row, 0, 1, 1);
        m_view->setIndexWidget(model->index(row, 0), nullptr);
    }
    if (m_band)
        m_band->deleteLater();
}

bool CartDeleteBand::eventFilter(QObject *, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto *e = static_cast<QMouseEvent *>(event);
        m_pressAt = e->position().toPoint();
        m_pressRow = m_view->indexAt(m_pressAt).row();
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *e = static_cast<QMouseEvent *>(event);
        const int dx = e->position().toPoint().x() - m_pressAt.x();
        const int row = m_pressRow;
        m_pressRow = -1;
        if (row >= 0 && dx < 0 && -dx >= m_view->viewport()->width() * ConfirmDismissible::kThreshold) {
            show(row);
            return true;  // a swipe is no tap on the line
        }
        break;
    }
    default:
        break;
    }
    return false;
}
