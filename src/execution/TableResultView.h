#pragma once

#include <QSize>
#include <QWidget>

#include <functional>
#include <memory>

class DatabaseService;
class QStackedWidget;
class ResultsView;
class TableResultViewModel;

// The sheet content that shows the whole content of one table or view: a
// spinner while the service reads it, then the results view in its sheet
// mode titled "<table>: ", without the Errors tab and without the cell
// inspector. A read that fails shows its reason with a Close button. The
// read starts when the view is first shown; `onClose` is called by the
// close controls. GUI thread.
class TableResultView : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize loadingSize{400, 200};
    static constexpr QSize minimumContentSize{800, 500};
    static constexpr QSize idealContentSize{1024, 680};

    TableResultView(std::weak_ptr<DatabaseService> service, QString tableName, std::function<void()> onClose,
                    QWidget *parent = nullptr);

    [[nodiscard]] TableResultViewModel *viewModel() const noexcept { return m_viewModel; }
    // The results view once the read has succeeded, else null.
    [[nodiscard]] ResultsView *resultsView() const noexcept { return m_resultsView; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadingChanged();

    TableResultViewModel *m_viewModel;
    std::function<void()> m_onClose;
    QStackedWidget *m_pages;
    QWidget *m_loadingPage;
    ResultsView *m_resultsView = nullptr;
};
