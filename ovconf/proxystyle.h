#pragma once

#include <QProxyStyle>

class QWidget;

// A style that hands every operation to a base style of the same kind as a widget's
// current style.
class ProxyStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Creates the base from the widget's current style by that style's name (the
    // application's default kind when the widget is null or its style has no name).
    explicit ProxyStyle(QWidget* widget);
};
