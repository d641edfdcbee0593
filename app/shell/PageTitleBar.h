#pragma once
#include "DialogTitleBar.h"

// The title row of a pushed page: a back button, the caption, and the
// page's own icon buttons on the right.
class PageTitleBar : public DialogTitleBar
{
    Q_OBJECT
public:
    PageTitleBar(const QString &title, Callback onBack, QWidget *parent = nullptr);

    // An icon button with a translated tooltip (also its accessible name).
    QToolButton *addAction(const QString &icon, const char *tooltipId, Callback action)
    {
        return addButton(icon, tooltipId, std::move(action));
    }
};
