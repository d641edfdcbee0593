/*
 * Builds a department's editor and runs its save and delete. The inputs write straight into the
 * state: the name as it is typed, a tick by its position in the links. Saving and deleting are
 * coroutines started by the title's buttons; they share m_busy, so one shuts out the other. Each
 * waits for the state to do the writing and, on success, closes the dialog before it calls back to
 * the list. After a failure the dialog stays open with its input.
 */
#include "DepartmentItemDialog.h"

#include "DepartmentItemDialogState.h"
#include "DialogPlacement.h"
#include "shell/ProgressDialogs.h"
#include "shell/ConfirmDialog.h"
#include "shell/DepartmentEditTitle.h"
#include "shell/SnackBar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// A row's caption that ticks its box when tapped.
class TapLabel : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;
signals:
    void tapped();

protected:
    // QLabel has no signal for a plain tap, so the release of the mouse button is turned into one.
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        QLabel::mouseReleaseEvent(e);
        emit tapped();
    }
};
} // namespace

DepartmentItemDialog::DepartmentItemDialog(const QString &recordID, int index, const QString &mode,
                                           const QString &description, const QList<DepartmentProductTypeModel> &links,
                                           BackCallback back, std::function<void()> onDeleted, QWidget *parent)
    : QDialog(parent),
      m_state(new DepartmentItemDialogState(recordID, index, mode, description, links, this)),
      m_back(std::move(back)), m_onDeleted(std::move(onDeleted))
{
    setObjectName(QStringLiteral("DepartmentItemDialog"));
    setModal(true);
    setWindowTitle(qtTrId("app.Department"));
    setMaximumWidth(350);
    // Edit needs the height for its product type rows, Add shows the name alone. The size has to
    // be set before placeAtRightEdge() runs, which computes the position from it.
    resize(350, mode == QLatin1String("Edit") ? 480 : 170);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_title = new DepartmentEditTitle([this] { doSave(); }, [this] { actionDelete(); }, mode, this);
    layout->addWidget(m_title);

    auto *body = new QWidget(this);
    auto *bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(12, 12, 12, 12);
    auto *caption = new QLabel(qtTrId("app.Department"), body);
    m_name = new QLineEdit(description, body);
    m_name->setObjectName(QStringLiteral("departmentName"));
    m_name->setAccessibleName(qtTrId("app.Department"));
    caption->setBuddy(m_name);
    bodyLayout->addWidget(caption);
    bodyLayout->addWidget(m_name);
    // textEdited reports typing only. That is enough, as the state was given the same description
    // when it was made.
    connect(m_name, &QLineEdit::textEdited, this, [this](const QString &t) { m_state->name = t; });

    if (mode == QLatin1String("Edit")) {
        auto *select = new QLabel(qtTrId("app.SelectItem"), body);
        select->setStyleSheet(QStringLiteral("font-weight: 600; margin-top: 8px;"));
        bodyLayout->addWidget(select);
        for (int i = 0; i < links.size(); ++i) {
            // The type's name on the left, its box at the end of the row; a tap on either ticks.
            auto *row = new QWidget(body);
            auto *rowLayout = new QHBoxLayout(row);
            rowLayout->setContentsMargins(0, 2, 0, 2);
            auto *label = new TapLabel(links.at(i).productTypeName, row);
            auto *tick = new QCheckBox(row);
            tick->setObjectName(QStringLiteral("productType_") + links.at(i).productTypeID);
            tick->setAccessibleName(links.at(i).productTypeName);
            // Set before the box is connected, so showing the stored tick does not count as a
            // change by the user.
            tick->setChecked(links.at(i).selectCheck == QLatin1String("1"));
            rowLayout->addWidget(label, 1);
            rowLayout->addWidget(tick);
            // A tap on the name goes through the box's own toggle(), so toggled fires and the
            // state hears of it just as after a tap on the box.
            connect(label, &TapLabel::tapped, tick, &QCheckBox::toggle);
            // The state was built from the same list, so the position fits there too: the box made
            // for links.at(2) changes the state's third link.
            connect(tick, &QCheckBox::toggled, this, [this, i](bool on) { m_state->setServed(i, on); });
            bodyLayout->addWidget(row);
            m_ticks.append(tick);
        }
    }
    bodyLayout->addStretch();
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(body);
    layout->addWidget(scroll);

    showStateOn(this, m_state);
    m_name->setFocus();
    placeAtRightEdge(this, parent);
}

void DepartmentItemDialog::doSave()
{
    if (m_busy)
        return;  // a second tap while the first save runs
    m_busy = true;
    // The lambda captures nothing and gets the dialog as a parameter. Parameters are kept in the
    // coroutine's frame, whereas captures belong to the temporary lambda and would be gone after
    // the first suspension.
    [](QPointer<DepartmentItemDialog> self) -> QCoro::Task<> {
        const bool edit = self->m_state->mode() == QLatin1String("Edit");
        QPointer<QDialog> wait;
        if (edit)
            wait = myAPI::showProgressDialog(self, qtTrId("app.Processing"));
        QString stay;
        if (edit)
            stay = co_await self->m_state->doUpdateDepartmentItem();
        else
            stay = co_await self->m_state->doAddDepartmentItem();
        // Comes before the check of self, so the progress dialog is closed on either path.
        myAPI::closeProgressDialog(wait);
        if (!self)
            co_return;
        self->m_busy = false;
        // With any answer but "N" the dialog stays; m_busy is already off, so the user can correct
        // the input and save again.
        if (stay != QLatin1String("N"))
            co_return;
        // All that the callback needs is copied out before accept(), because a dialog shown by
        // openEditor() is deleted once it closes. An added department reports "Add", index -1 and
        // record id "-1"; an edited one reports its own index and id.
        const BackCallback back = self->m_back;
        const QString mode = edit ? QStringLiteral("Edit") : QStringLiteral("Add");
        const int index = edit ? self->m_state->index() : -1;
        const QString id = edit ? self->m_state->recordID() : QStringLiteral("-1");
        const QString name = self->m_state->name;
        self->accept();
        if (back)
            back(mode, index, id, name);
    }(this);
}

void DepartmentItemDialog::actionDelete()
{
    if (m_busy)
        return;
    // Set before the question is asked, so neither Save nor a second Delete can start while it is
    // open. Answering no takes it back.
    m_busy = true;
    [](QPointer<DepartmentItemDialog> self) -> QCoro::Task<> {
        const bool yes = co_await ConfirmDialog::askDelete(self);
        if (!self)
            co_return;
        if (!yes) {
            self->m_busy = false;
            co_return;
        }
        const bool gone = co_await self->m_state->deleteDialog();
        if (!self)
            co_return;
        self->m_busy = false;
        if (!gone)
            co_return;
        const auto onDeleted = self->m_onDeleted;
        self->accept();
        if (onDeleted)
            onDeleted();
    }(this);
}

#include "DepartmentItemDialog.moc"
