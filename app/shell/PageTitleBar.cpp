/*
 * Builds a title bar with a caption and a leading Back button; a page adds its own buttons through
 * addAction().
 */
#include "PageTitleBar.h"

PageTitleBar::PageTitleBar(const QString &title, Callback onBack, QWidget *parent) : DialogTitleBar(parent)
{
    setObjectName(QStringLiteral("PageTitleBar"));
    setCaption(title, ElidedLabel::Overflow::Ellipsis);
    setCaptionIndent(8);
    addLeadingButton(QStringLiteral("arrow_back"), QT_TRID_NOOP("app.Back"), std::move(onBack));
}
