/*
 * Draws preset rows through the base delegate, giving it a changed option for the row whose file
 * was last loaded, then lays a cross over a selected row. Painting leaves the cross's rectangle in
 * a global, which thus tells where the cross was last drawn. A second global is raised here only
 * around the drawing of the loaded row.
 */
#include "ovconf/styledpresetitemdelegate.h"

#include "ovconf/ovconfapp.h"
#include "ovconf/ovconfglobals.h"
#include "ovconf/presetlistmodel.h"
#include "ovconf/unifiedlisteditor.h"
#include "ovconf/unifiedlistwidget.h"

#include <QItemEditorFactory>
#include <QPainter>
#include <QPen>

namespace {

void drawRemoveCross(QPainter* painter, const QRect& row)
{
    const int h = row.height();
    QRect square(row.right() - h, row.top(), h, h);
    // A row 25 high gives a square of 25 and an inset of 10, so a cross 5 pixels wide is left in
    // the middle.
    const int inset = int(h / 2.5);
    square.adjust(inset, inset, -inset, -inset);
    g_RemoveButtonRect = square;
    painter->setPen(QPen(QBrush(QColor(255, 255, 255, 100)), 2.0, Qt::SolidLine, Qt::RoundCap));
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->drawLine(square.bottomRight(), square.topLeft());
    painter->drawLine(square.bottomLeft(), square.topRight());
}

} // namespace

StyledPresetItemDelegate::StyledPresetItemDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
    // Once it is the default factory it has no other to fall back on, so value types other than
    // QString get no editor from it.
    auto* factory = new QItemEditorFactory;
    factory->registerEditor(QMetaType::QString, new QItemEditorCreator<unifiedListEditor>("editText"));
    // The default factory owns the one it replaces and deletes it.
    QItemEditorFactory::setDefaultFactory(factory);
}

void StyledPresetItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    const bool loaded =
        g_App && index.data(PresetListModel::PresetFileRole).toString() == g_App->getLastLoadedPreset();
    if (loaded) {
        // The model answers the loaded preset's logo as its icon while this is set.
        g_dirtyLogoBlocker = true;
        QStyleOptionViewItem loadedOption(option);
        // The flag has to be up before this call, since both it and the base paint ask the model
        // for the icon.
        initStyleOption(&loadedOption, index);
        loadedOption.font.setBold(true);
        loadedOption.palette.setColor(QPalette::WindowText, Qt::white);
        // The list's style sheet draws item text in the text colour.
        loadedOption.palette.setColor(QPalette::Text, Qt::white);
        loadedOption.palette.setColor(QPalette::HighlightedText, Qt::white);
        QStyledItemDelegate::paint(painter, loadedOption, index);
        g_dirtyLogoBlocker = false;
    } else {
        QStyledItemDelegate::paint(painter, option, index);
    }
    if (option.state & QStyle::State_Selected)
        drawRemoveCross(painter, option.rect);
}
