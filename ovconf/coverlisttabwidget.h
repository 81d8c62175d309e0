#pragma once

#include <QList>
#include <QModelIndex>
#include <QWidget>

class CoverFlowWidget;
class CoverListModel;
class QItemSelectionModel;
class QLayout;
class QVBoxLayout;
class UnifiedListWidget;

// The base of both cover-list pages: the page's own controls at the top, the list below
// them and the cover flow at the bottom, one model and one selection model shared by
// list and cover flow. The page owns them all. GUI thread only.
class CoverListTabWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CoverListTabWidget(QWidget* parent = nullptr);
    ~CoverListTabWidget() override;

    // Builds the page; called once, after construction.
    void setupViews();

    UnifiedListWidget* listWidget() const { return m_list; }
    CoverFlowWidget* coverFlow() const { return m_coverFlow; }
    CoverListModel* model() const { return m_model; }
    QItemSelectionModel* selectionModel() const { return m_selectionModel; }

public slots:
    // Refreshes the page.
    virtual void updateContent() {}
    // An entry was activated in the list or double-clicked in the cover flow.
    virtual void doubleClicked(const QModelIndex& index) { Q_UNUSED(index); }

protected:
    // Creates and fills the page's model.
    virtual void initModel() = 0;
    // Builds the page's top row into the main layout.
    virtual void setupView() {}
    // True for a preset list.
    virtual bool enableItemDelegate() = 0;
    void showEvent(QShowEvent* event) override;

    UnifiedListWidget* m_list = nullptr;
    CoverFlowWidget* m_coverFlow = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    CoverListModel* m_model = nullptr;
    QItemSelectionModel* m_selectionModel = nullptr;
    // The layouts the derived page adds to the main layout, which owns them.
    QList<QLayout*> m_layouts;
};
