/*
 * Assembles a cover-list page from parts that the derived class supplies through virtual calls.
 * List and cover flow share one selection model, so a move in either shows in both.
 */
#include "ovconf/coverlisttabwidget.h"

#include "ovconf/coverflowwidget.h"
#include "ovconf/coverlistmodel.h"
#include "ovconf/unifiedlistwidget.h"

#include <QItemSelectionModel>
#include <QVBoxLayout>

CoverListTabWidget::CoverListTabWidget(QWidget* parent)
    : QWidget(parent)
{
    setStyleSheet(QStringLiteral("QWidget{background-color:transparent;}"));
}

// The views go before the selection model and the model they show.
CoverListTabWidget::~CoverListTabWidget()
{
    delete m_coverFlow;
    delete m_list;
    delete m_selectionModel;
    delete m_model;
}

// Kept out of the constructor because it calls virtual methods of the derived class, which can't
// be reached while the base is being built.
void CoverListTabWidget::setupViews()
{
    m_mainLayout = new QVBoxLayout(this);
    m_list = new UnifiedListWidget(this, enableItemDelegate());
    m_coverFlow = new CoverFlowWidget(this);
    m_coverFlow->setFriendWidget(m_list);
    // Runs before the views join the layout, so the page's controls end up above them.
    setupView();
    initModel();
    m_mainLayout->addWidget(m_list);
    m_mainLayout->addWidget(m_coverFlow);
    if (!m_model)
        return;
    m_list->setModel(m_model);
    m_coverFlow->setModel(m_model);
    m_coverFlow->initPictures(false);
    m_list->initSize();
    connect(m_list, &QAbstractItemView::activated, this, &CoverListTabWidget::doubleClicked);

    // The list follows the selection model's current index by itself once it has it.
    m_selectionModel = new QItemSelectionModel(m_model);
    // Has to follow setModel, which gives the view a fresh selection model of its own.
    m_list->setSelectionModel(m_selectionModel);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setDragEnabled(true);
    m_list->setAcceptDrops(true);
    m_list->setDropIndicatorShown(true);
    m_coverFlow->setSelectionModel(m_selectionModel);
    // An empty model yields an invalid index here, so nothing becomes current.
    m_selectionModel->setCurrentIndex(m_model->index(0, 0), QItemSelectionModel::ClearAndSelect);
}

void CoverListTabWidget::showEvent(QShowEvent* event)
{
    if (m_list)
        m_list->setFocus();
    QWidget::showEvent(event);
}
