// Shows a long result page by page in a report list view through the host's
// list filling, keeping four page buttons, the page combo box, two labels and the
// list view in step.
#pragma once

#include <QPointer>
#include <QString>
#include <cstdint>

class HostServices;
class QAbstractButton;
class QComboBox;
class PageNumberModel;
class QLabel;
class QTreeWidget;

class ListPager {
public:
    explicit ListPager(HostServices& host);

    void bind(QAbstractButton* firstButton, QAbstractButton* lastButton, QAbstractButton* previousButton,
              QAbstractButton* nextButton, QComboBox* jumpBox, QLabel* rowLabel, QLabel* pageLabel,
              QTreeWidget* listView);
    void countTotal();
    void load(std::intptr_t connectionHandle, const QString& schemeNumber, const QString& queryText,
              int countFlag, const QString& staffNumber);
    void show();
    QString getQueryText();
    void firstPage();
    void lastPage();
    void previousPage();
    void nextPage();
    void jumpToPage();

    // Where the pager stands: what a failed move gives back.
    struct Position {
        int pageCount = 0;
        int currentPage = 0;
        int totalRows = 0;
    };
    Position position() const {
        return {.pageCount = pageCount_, .currentPage = currentPage_, .totalRows = totalRows_};
    }
    // Back to position, with its page numbers, labels and buttons; the list's
    // rows are the caller's to put back first.
    void restore(const Position& position);

    int pageCount() const { return pageCount_; }
    int currentPage() const { return currentPage_; }
    int totalRows() const { return totalRows_; }

private:
    // Asks the host for a page and stores the page count it answers.
    void refresh(int flag, int page);
    // currentPage := page, refresh with flag 1, keep the current page within the
    // host's answer, show.
    void moveTo(int page);

    HostServices& host_;
    QPointer<QAbstractButton> firstButton_;
    QPointer<QAbstractButton> lastButton_;
    QPointer<QAbstractButton> previousButton_;
    QPointer<QAbstractButton> nextButton_;
    QPointer<QComboBox> jumpBox_;
    QPointer<PageNumberModel> pageNumbers_; // the jump box's items, owned by the box
    QPointer<QLabel> rowLabel_;
    QPointer<QLabel> pageLabel_;
    QPointer<QTreeWidget> listView_;
    int pageCount_ = 0;
    int currentPage_ = 0;
    int totalRows_ = 0;
    std::intptr_t connectionHandle_ = 0;
    QString schemeNumber_;
    QString queryText_;
    int countFlag_ = 0;
    QString staffNumber_;
};
