/*
 * Builds the proxy over a fresh style instance, since QProxyStyle takes ownership of its base
 * style.
 */
#include "ovconf/proxystyle.h"

#include <QStyleFactory>
#include <QWidget>

namespace {

QStyle* styleOfSameKind(QWidget* widget)
{
    if (!widget)
        return nullptr;
    return QStyleFactory::create(widget->style()->objectName());
}

} // namespace

ProxyStyle::ProxyStyle(QWidget* widget)
    : QProxyStyle(styleOfSameKind(widget))
{
}
