// The window "打印预览设置": shapes the report of the report list view it prints
// (printSource) on three pages, restores and saves the print settings, manages
// the formula columns, checks the input and hands a ReportOptions record to the
// report build. It is not modal; the main window stays usable while it is open.
#pragma once

#include "print/ColourOptions.h"
#include "print/PrintSettingsStore.h"
#include "print/ReportLists.h"
#include "print/ReportOptions.h"

#include <QDialog>
#include <QFont>
#include <QPointer>
#include <QStringList>

class CheckedListBox;
class ColourPicker;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class ReportListView;
struct PreviewProblem;

class PrintSettingsDialog : public QDialog {
    Q_OBJECT
public:
    // formulaColumns is the module-wide list of formula columns; it is emptied here.
    PrintSettingsDialog(ReportListView* source, QStringList& formulaColumns, QWidget* parent = nullptr);
    ~PrintSettingsDialog() override;

    // Operations of the window, in the order of its event table.
    void preview();
    void chooseTitleFont();
    void refreshStatisticsList();
    void selectAllPrintColumns();
    void selectAllStatisticsColumns();
    void totalsModeChanged();
    void colourOptionClicked(ColourOptions::Option option, bool nowChecked);
    void addFormula();
    void modifyFormula();
    void deleteFormula();

    void loadPrintSettings();
    // False when this window went away while its message was open.
    bool savePrintSettings();

    // The report build gives the window back on its first page when the user
    // chooses to set the paper again.
    void showAgainOnFirstPage();

    QStringList& formulaColumns() const { return formulaColumns_; }
    CheckedListBox* printColumnList() const { return printColumns_; }
    ReportListView* formulaList() const { return formulaList_; }
    QFont titleFont() const { return titleFont_; }
    void setTitleFont(const QFont& font) { titleFont_ = font; }
    // The title's text colour, 0x00BBGGRR; black until the font dialog sets it.
    int titleColour() const { return titleColour_; }
    // The options gathered for the last preview that passed every check.
    const ReportOptions& lastOptions() const { return lastOptions_; }

    // The window on top of all others is a print preview.
    static bool previewIsOnTop();

signals:
    // Every check passed; the report build takes it from here.
    void previewRequested(const ReportOptions& options);

private:
    QWidget* createBasicPage();
    QWidget* createColumnsPage();
    QWidget* createTotalsPage();
    void create();
    void applyColourOptions();
    void showProblem(const PreviewProblem& problem);
    PrintSettings currentSettings() const;
    // The ten colour controls: the boxes and the pickers.
    ReportLists::ColourChoice colourChoice() const;
    // The title font's size in 0.1 mm, as the report takes it.
    double titleFontSize() const;
    ReportOptions gatherOptions() const;
    int lineType() const;
    QStringList totals() const;

    QPointer<ReportListView> source_;
    QStringList& formulaColumns_;
    PrintSettingsStore store_;
    ColourOptions colourOptions_;
    QFont titleFont_;
    int titleColour_ = 0;
    ReportOptions lastOptions_;

    QTabWidget* pages_ = nullptr;
    QCheckBox* keepSettings_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    // Page 0.
    QLineEdit* title_ = nullptr;
    QLineEdit* header_ = nullptr;
    QLineEdit* footer_ = nullptr;
    QLineEdit* remark_ = nullptr;
    QLineEdit* rowsPerPage_ = nullptr;
    QComboBox* pageNumberPosition_ = nullptr;
    QLineEdit* fontSize_ = nullptr;
    QPushButton* fontButton_ = nullptr;
    QCheckBox* centre_ = nullptr;
    QComboBox* paper_ = nullptr;
    QRadioButton* portrait_ = nullptr;
    QRadioButton* landscape_ = nullptr;
    QRadioButton* lineTypes_[4] = {};
    // Page 1.
    CheckedListBox* printColumns_ = nullptr;
    QCheckBox* selectAllPrint_ = nullptr;
    QCheckBox* serialColumn_ = nullptr;
    ReportListView* formulaList_ = nullptr;
    QPushButton* addButton_ = nullptr;
    QLineEdit* formulaDecimals_ = nullptr;
    QCheckBox* formulaThousands_ = nullptr;
    QMenu* formulaMenu_ = nullptr;
    // Page 2.
    QRadioButton* noTotals_ = nullptr;
    QRadioButton* countTotals_ = nullptr;
    QRadioButton* sumTotals_ = nullptr;
    CheckedListBox* statisticsColumns_ = nullptr;
    QCheckBox* selectAllStatistics_ = nullptr;
    QLineEdit* statisticsDecimals_ = nullptr;
    QCheckBox* statisticsThousands_ = nullptr;
    QCheckBox* colourBoxes_[4] = {};
    ColourPicker* pickers_[6] = {};
};
