/*
 * Collects how a list is to be printed, checks it and passes it on to the preview. The constructor
 * builds three tab pages, then fills in the source list's columns and the stored settings.
 * preview() reads the controls, has them checked, stores them and emits previewRequested with the
 * gathered options. The formulas stand in formulaColumns_ and formulaList_ under the same index,
 * and the statistics list is derived from the ticked print columns plus those formulas. The window
 * deletes itself on close, so code that goes on after a message has to know whether it still
 * exists.
 */
#include "print/PrintSettingsDialog.h"

#include "print/FormulaColumnList.h"
#include "print/FormulaDialog.h"
#include "print/ReportLists.h"
#include "print/TextNumber.h"
#include "print/internal/FormulaRules.h"
#include "print/internal/LineTypePicture.h"
#include "print/internal/PreviewChecks.h"
#include "print/internal/PrintMessages.h"
#include "widgets/BgrColour.h"
#include "widgets/CheckedListBox.h"
#include "widgets/ColourPicker.h"
#include "widgets/FontColourDialog.h"
#include "widgets/ModalDialog.h"
#include "widgets/NamedControl.h"
#include "widgets/ReportListView.h"
#include "widgets/ScreenFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cstdio>

namespace {

// Tab positions, in the order in which the constructor adds the pages. The page numbers in
// checkPreview's problems count the same way, so moving a tab means changing both.
constexpr int basicPage = 0;
constexpr int totalsPage = 2;
constexpr double initialTitlePoints = 16;

QLabel* hint(const QString& text) {
    auto* label = new QLabel(text);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

// A stored index outside the box's items leaves the box as it is.
void selectStoredIndex(QComboBox* box, const std::optional<int>& index) {
    // -1 passes the test and clears the box, since that is how a box without a choice is stored.
    // An empty optional changes nothing.
    if (index && *index >= -1 && *index < box->count())
        box->setCurrentIndex(*index);
}

} // namespace

PrintSettingsDialog::PrintSettingsDialog(ReportListView* source, QStringList& formulaColumns, QWidget* parent)
    : QDialog(parent), source_(source), formulaColumns_(formulaColumns) {
    setObjectName(QStringLiteral("打印预览设置"));
    setWindowTitle(QStringLiteral("打印预览设置"));
    // Closing destroys the object, so it has to be created with new, and a pointer to it may be
    // dead after a message box or another nested event loop.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    titleFont_ = QFont(QStringLiteral("宋体"));
    titleFont_.setPointSizeF(initialTitlePoints);

    // The controls start without a parent. Adding them to the tab widget, or to a layout that
    // belongs to a widget, gives them one, which then deletes them.
    pages_ = named(new QTabWidget, "选择夹1");
    pages_->addTab(createBasicPage(), QStringLiteral("基本设置"));
    pages_->addTab(createColumnsPage(), QStringLiteral("行列设置"));
    pages_->addTab(createTotalsPage(), QStringLiteral("统计/颜色"));

    keepSettings_ = named(new QCheckBox(QStringLiteral("保存配置")), "保存配置");
    keepSettings_->setChecked(true);
    previewButton_ = named(new QPushButton(QStringLiteral("打印预览")), "打印预览");
    previewButton_->setDefault(true);
    cancelButton_ = named(new QPushButton(QStringLiteral("取消")), "取消");
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(keepSettings_);
    buttons->addStretch();
    buttons->addWidget(previewButton_);
    buttons->addWidget(cancelButton_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages_);
    layout->addLayout(buttons);
    // Its pages have no part that grows: no maximize; cut to a small screen.
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    ScreenFit::keep(this);

    connect(previewButton_, &QPushButton::clicked, this, &PrintSettingsDialog::preview);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::close);
    // The statistics list depends on what is ticked on the second page, so it is rebuilt when the
    // third page is entered. The signal also comes when showProblem switches the tab, but not when
    // that page is already in front.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int page) {
        if (page == totalsPage)
            refreshStatisticsList();
    });

    // The list it prints belongs to the main window; when that closes there is
    // nothing left to print.
    if (source_)
        connect(source_, &QObject::destroyed, this, &QDialog::close);

    // Has to come last, because it writes into controls that the page functions create.
    create();
}

PrintSettingsDialog::~PrintSettingsDialog() = default;

// The names given to the controls are more than labels: showProblem looks a control up by the
// focus text of checkPreview, such as 页眉, 行数 or 字体大小. Renaming one here without the other loses
// the focus jump.
QWidget* PrintSettingsDialog::createBasicPage() {
    auto* page = new QWidget;
    title_ = named(new QLineEdit, "标题");
    header_ = named(new QLineEdit, "页眉");
    footer_ = named(new QLineEdit, "页脚");
    remark_ = named(new QLineEdit, "备注");
    rowsPerPage_ = named(new QLineEdit, "行数");
    pageNumberPosition_ = named(new QComboBox, "页号位置");
    pageNumberPosition_->addItems(ReportLists::pageNumberPositionItems());
    // -1 means that nothing is chosen, and it is stored and handed to the report in that form.
    pageNumberPosition_->setCurrentIndex(-1);
    // The 30 lasts only when no settings are loaded; stored ones replace it, even with an empty
    // text.
    fontSize_ = named(new QLineEdit(QStringLiteral("30")), "字体大小");
    fontButton_ = named(new QPushButton(QStringLiteral("标题字体")), "字体");
    centre_ = named(new QCheckBox(QStringLiteral("居中打印")), "居中打印");

    auto* text = new QGridLayout;
    text->addWidget(new QLabel(QStringLiteral("打印标题:")), 0, 0);
    text->addWidget(title_, 0, 1, 1, 4);
    text->addWidget(new QLabel(QStringLiteral("页眉:")), 1, 0);
    text->addWidget(header_, 1, 1, 1, 3);
    QLabel* barHint = hint(QStringLiteral("文本用\"|\"分隔"));
    barHint->setObjectName(QStringLiteral("标签19"));
    text->addWidget(barHint, 1, 4, 2, 1);
    text->addWidget(new QLabel(QStringLiteral("页脚:")), 2, 0);
    text->addWidget(footer_, 2, 1, 1, 3);
    text->addWidget(new QLabel(QStringLiteral("备注:")), 3, 0);
    text->addWidget(remark_, 3, 1, 1, 4);
    text->addWidget(new QLabel(QStringLiteral("每页行数:")), 4, 0);
    text->addWidget(rowsPerPage_, 4, 1);
    text->addWidget(hint(QStringLiteral("(空为自动分页)")), 4, 2);
    text->addWidget(new QLabel(QStringLiteral("页号位置:")), 4, 3, Qt::AlignRight);
    text->addWidget(pageNumberPosition_, 4, 4);
    text->addWidget(new QLabel(QStringLiteral("字体大小:")), 5, 0);
    text->addWidget(fontSize_, 5, 1);
    text->addWidget(hint(QStringLiteral("(可为空)")), 5, 2);
    auto* fontRow = new QHBoxLayout;
    fontRow->addWidget(fontButton_);
    fontRow->addWidget(centre_);
    fontRow->addStretch();
    text->addLayout(fontRow, 5, 3, 1, 2);
    text->setColumnStretch(1, 1);
    text->setColumnStretch(4, 1);

    auto* paperGroup = new QGroupBox(QStringLiteral("纸张设置:"));
    paper_ = named(new QComboBox, "纸张");
    paper_->addItems(ReportLists::paperItems());
    paper_->setCurrentIndex(-1);
    // Neither direction is checked at the start. The code that reads the direction asks portrait_
    // alone, so no choice counts as landscape, 1.
    portrait_ = named(new QRadioButton(QStringLiteral("纵向")), "纸张方向0");
    landscape_ = named(new QRadioButton(QStringLiteral("横向")), "纸张方向1");
    auto* paperLayout = new QGridLayout(paperGroup);
    paperLayout->addWidget(new QLabel(QStringLiteral("纸张:")), 0, 0);
    paperLayout->addWidget(paper_, 0, 1, 1, 2);
    paperLayout->addWidget(portrait_, 1, 1);
    paperLayout->addWidget(landscape_, 1, 2);
    paperLayout->setRowStretch(2, 1);

    // Radio buttons exclude each other among the children of one parent. The separate group boxes
    // therefore keep the line type and the paper direction from unchecking each other.
    auto* lineGroup = new QGroupBox(QStringLiteral("线条类别:"));
    auto* lineLayout = new QGridLayout(lineGroup);
    const char* lineNames[4] = {"线型1", "类别2", "线型3", "线型4"};
    const char* lineTips[4] = {"全部表格线", "外框和标题下横线", "外框和横线", "外框和竖线"};
    // The index is the line type minus one, which lineType() adds back. The buttons form a two by
    // two grid: index 2, line type 3, lands in row 1, column 0.
    for (int type = 0; type < 4; ++type) {
        lineTypes_[type] = named(new QRadioButton, lineNames[type]);
        lineTypes_[type]->setIcon(lineTypePicture(type + 1));
        lineTypes_[type]->setIconSize(QSize(56, 40));
        lineTypes_[type]->setToolTip(QString::fromUtf8(lineTips[type]));
        lineLayout->addWidget(lineTypes_[type], type / 2, type % 2);
    }
    lineTypes_[0]->setChecked(true);

    auto* groups = new QHBoxLayout;
    groups->addWidget(paperGroup, 1);
    groups->addWidget(lineGroup, 1);

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(text);
    layout->addLayout(groups);
    layout->addStretch();

    connect(fontButton_, &QPushButton::clicked, this, &PrintSettingsDialog::chooseTitleFont);
    return page;
}

QWidget* PrintSettingsDialog::createColumnsPage() {
    auto* page = new QWidget;
    auto* printGroup = new QGroupBox(QStringLiteral("打印列"));
    printColumns_ = named(new CheckedListBox, "显示列表框");
    selectAllPrint_ = named(new QCheckBox(QStringLiteral("全选")), "打印列全选");
    serialColumn_ = named(new QCheckBox(QStringLiteral("增加序号列")), "序号");
    auto* printLayout = new QVBoxLayout(printGroup);
    printLayout->addWidget(printColumns_, 1);
    auto* printBoxes = new QHBoxLayout;
    printBoxes->addWidget(selectAllPrint_);
    printBoxes->addWidget(serialColumn_);
    printBoxes->addStretch();
    printLayout->addLayout(printBoxes);

    auto* formulaGroup = new QGroupBox(QStringLiteral("自定义列"));
    formulaList_ = named(new ReportListView, "自定义列表框");
    formulaList_->setColumns({QStringLiteral("列名"), QStringLiteral("公式")}, {90, 170});
    formulaList_->setAlternatingRowColors(false);
    // Without this policy the list does not emit customContextMenuRequested, and the menu
    // connected below would not open.
    formulaList_->setContextMenuPolicy(Qt::CustomContextMenu);
    addButton_ = named(new QPushButton(QStringLiteral("添加")), "添加");
    formulaDecimals_ = named(new QLineEdit(QStringLiteral("2")), "新增列保留位数");
    formulaDecimals_->setMaximumWidth(60);
    formulaThousands_ = named(new QCheckBox(QStringLiteral("千分位分隔")), "列千分符选择框");
    auto* formulaLayout = new QVBoxLayout(formulaGroup);
    formulaLayout->addWidget(formulaList_, 1);
    QLabel* menuHint = hint(QStringLiteral("提示:右键选择进行修改、删除操作。"));
    menuHint->setWordWrap(true);
    formulaLayout->addWidget(menuHint);
    auto* decimals = new QHBoxLayout;
    decimals->addWidget(new QLabel(QStringLiteral("保留位数:")));
    decimals->addWidget(formulaDecimals_);
    decimals->addWidget(hint(QStringLiteral("( -3至3 )")));
    decimals->addStretch();
    formulaLayout->addLayout(decimals);
    auto* formulaButtons = new QHBoxLayout;
    formulaButtons->addWidget(formulaThousands_);
    formulaButtons->addStretch();
    formulaButtons->addWidget(addButton_);
    formulaLayout->addLayout(formulaButtons);

    formulaMenu_ = named(new QMenu(this), "右键菜单");
    QAction* modify = formulaMenu_->addAction(QStringLiteral("修改"));
    modify->setObjectName(QStringLiteral("修改"));
    QAction* remove = formulaMenu_->addAction(QStringLiteral("删除"));
    remove->setObjectName(QStringLiteral("删除"));

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(printGroup, 2);
    layout->addWidget(formulaGroup, 3);

    // clicked, unlike toggled, is not emitted by setChecked, so this runs for the user's action
    // and not for changes made by code.
    connect(selectAllPrint_, &QCheckBox::clicked, this, &PrintSettingsDialog::selectAllPrintColumns);
    connect(addButton_, &QPushButton::clicked, this, &PrintSettingsDialog::addFormula);
    // Qt gives the position relative to the viewport of a scrolling view, so it is mapped from
    // there and not from the list widget, whose origin can differ by the heading and frame.
    connect(formulaList_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { formulaMenu_->popup(formulaList_->viewport()->mapToGlobal(at)); });
    connect(modify, &QAction::triggered, this, &PrintSettingsDialog::modifyFormula);
    connect(remove, &QAction::triggered, this, &PrintSettingsDialog::deleteFormula);
    return page;
}

QWidget* PrintSettingsDialog::createTotalsPage() {
    auto* page = new QWidget;
    auto* totalsGroup = new QGroupBox(QStringLiteral("合计/统计行"));
    noTotals_ = named(new QRadioButton(QStringLiteral("不打印")), "不打合计");
    countTotals_ = named(new QRadioButton(QStringLiteral("打印合计")), "打合计");
    sumTotals_ = named(new QRadioButton(QStringLiteral("打印统计")), "打统计");
    noTotals_->setChecked(true);
    statisticsColumns_ = named(new CheckedListBox, "统计列表框");
    selectAllStatistics_ = named(new QCheckBox(QStringLiteral("全选")), "统计列全选");
    statisticsDecimals_ = named(new QLineEdit(QStringLiteral("2")), "统计行保留位数");
    statisticsDecimals_->setMaximumWidth(60);
    statisticsThousands_ = named(new QCheckBox(QStringLiteral("千分位分隔")), "统计千分符选择框");
    auto* totalsLayout = new QVBoxLayout(totalsGroup);
    auto* modes = new QHBoxLayout;
    modes->addWidget(noTotals_);
    modes->addWidget(countTotals_);
    modes->addWidget(sumTotals_);
    totalsLayout->addLayout(modes);
    totalsLayout->addWidget(statisticsColumns_, 1);
    totalsLayout->addWidget(selectAllStatistics_);
    auto* decimals = new QHBoxLayout;
    decimals->addWidget(new QLabel(QStringLiteral("保留位数:")));
    decimals->addWidget(statisticsDecimals_);
    decimals->addWidget(hint(QStringLiteral("( -3至3 )")));
    decimals->addStretch();
    totalsLayout->addLayout(decimals);
    totalsLayout->addWidget(statisticsThousands_);

    auto* colourGroup = new QGroupBox(QStringLiteral("背景颜色设置"));
    auto* colourLayout = new QGridLayout(colourGroup);
    // The index doubles as a ColourOptions::Option, both in the cast below and where
    // colourChoice() picks a box, so names, captions and the enum must keep one order.
    const char* boxNames[4] = {"默认色", "自配色", "自定义行", "自定义列"};
    const char* boxCaptions[4] = {"默认色", "自带配色", "自定义行", "自定义列"};
    for (int option = 0; option < 4; ++option) {
        colourBoxes_[option] = named(new QCheckBox(QString::fromUtf8(boxCaptions[option])), boxNames[option]);
        colourLayout->addWidget(colourBoxes_[option], option / 2, option % 2);
        // The box has already toggled itself when this runs; colourOptionClicked then sets the
        // four boxes again from colourOptions_. Those setChecked calls emit no clicked, so there
        // is no recursion.
        connect(colourBoxes_[option], &QCheckBox::clicked, this, [this, option](bool checked) {
            colourOptionClicked(ColourOptions::Option(option), checked);
        });
    }
    // Pickers 0 to 2 are heading, odd and even for rows, 3 to 5 the same for columns.
    // colourChoice(), loadPrintSettings() and applyColourOptions() rely on this order.
    const char* pickerNames[6] = {"标题颜色", "奇行色", "偶行色", "标题颜色1", "奇列色", "偶列色"};
    const char* pickerLabels[6] = {
        "标题行颜色:", "奇数行颜色:", "偶数行颜色:", "标题行颜色:", "奇数列颜色:", "偶数列颜色:"};
    auto* rowsTitle = new QLabel(QStringLiteral("----- 自定义行 -----"));
    auto* columnsTitle = new QLabel(QStringLiteral("------ 自定义列 ------"));
    colourLayout->addWidget(rowsTitle, 2, 0, 1, 2, Qt::AlignHCenter);
    colourLayout->addWidget(columnsTitle, 6, 0, 1, 2, Qt::AlignHCenter);
    for (int picker = 0; picker < 6; ++picker) {
        pickers_[picker] = named(new ColourPicker, pickerNames[picker]);
        // Cuts the colon off the label text for the tooltip.
        pickers_[picker]->setToolTip(QString::fromUtf8(pickerLabels[picker]).chopped(1));
        pickers_[picker]->setEnabled(false);
        // Pickers 0 to 2 go to grid rows 3 to 5 and pickers 3 to 5 to rows 7 to 9, for example 7 +
        // 4 - 3 = 8. Row 6 between them holds the second title.
        const int row = picker < 3 ? 3 + picker : 7 + picker - 3;
        colourLayout->addWidget(new QLabel(QString::fromUtf8(pickerLabels[picker])), row, 0, Qt::AlignRight);
        colourLayout->addWidget(pickers_[picker], row, 1);
    }
    colourLayout->setRowStretch(10, 1);

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(totalsGroup, 1);
    layout->addWidget(colourGroup, 1);

    for (QRadioButton* mode : {noTotals_, countTotals_, sumTotals_})
        connect(mode, &QRadioButton::clicked, this, &PrintSettingsDialog::totalsModeChanged);
    connect(selectAllStatistics_, &QCheckBox::clicked, this,
            &PrintSettingsDialog::selectAllStatisticsColumns);
    // Checking noTotals_ by code emitted no clicked, so the controls for the sums are brought in
    // line with it here.
    totalsModeChanged();
    return page;
}

void PrintSettingsDialog::create() {
    // With a preview in front the controls keep their start values, no print columns are listed,
    // and formulaColumns_ is left uncleared.
    if (previewIsOnTop())
        return;
    if (source_) {
        // Columns are added in source order without gaps, so an item's index is also its column
        // number. gatherOptions() passes the checked indexes on as columns and depends on that.
        for (int column = 0; column < source_->columnCount(); ++column)
            printColumns_->addCheckItem(source_->columnTitle(column));
    }
    // Formulas are not among the stored settings; the list is emptied to match formulaList_, which
    // starts without rows.
    formulaColumns_.clear();
    loadPrintSettings();
    title_->setFocus();
}

// Recognises the preview by its exact window title, so a change of that title has to be made here
// too. A modal window is asked first, the active window only when there is none. This dialog's own
// longer title does not match.
bool PrintSettingsDialog::previewIsOnTop() {
    QWidget* top = QApplication::activeModalWidget();
    if (!top)
        top = QApplication::activeWindow();
    return top && top->windowTitle() == QStringLiteral("打印预览");
}

void PrintSettingsDialog::loadPrintSettings() {
    const PrintSettingsStore::Loaded loaded = store_.load();
    // Access and settings are tested apart: a failed access is only logged, and settings that came
    // back all the same are still used.
    if (!loaded.access)
        std::fprintf(stderr, "schedule: %s\n", qPrintable(loaded.access.reasonText()));
    if (!loaded.settings)
        return;
    const std::optional<PrintSettings>& stored = loaded.settings;
    title_->setText(stored->title);
    header_->setText(stored->header);
    footer_->setText(stored->footer);
    remark_->setText(stored->remark);
    selectStoredIndex(pageNumberPosition_, stored->pageNumberPosition);
    selectStoredIndex(paper_, stored->paper);
    fontSize_->setText(stored->fontSize);
    rowsPerPage_->setText(stored->rowsPerPage);
    serialColumn_->setChecked(stored->serialColumn);
    if (stored->orientation)
        (*stored->orientation == 0 ? portrait_ : landscape_)->setChecked(true);
    centre_->setChecked(stored->centre);
    // Goes through colourOptionClicked because the boxes merely mirror colourOptions_; a plain
    // setChecked would be undone at the next click. Of each pair one option is replayed, so
    // default colours win over built-in ones and custom rows over custom columns.
    if (stored->defaultColours)
        colourOptionClicked(ColourOptions::DefaultColours, true);
    else if (stored->builtInColours)
        colourOptionClicked(ColourOptions::BuiltInColours, true);
    // The rule of each option enables its own pickers.
    if (stored->customRows)
        colourOptionClicked(ColourOptions::CustomRows, true);
    else if (stored->customColumns)
        colourOptionClicked(ColourOptions::CustomColumns, true);
    const std::optional<int> colours[6] = {stored->headingRowColour, stored->oddRowColour,
                                           stored->evenRowColour,    stored->headingColumnColour,
                                           stored->oddColumnColour,  stored->evenColumnColour};
    for (int picker = 0; picker < 6; ++picker) {
        if (colours[picker])
            pickers_[picker]->setColourReference(*colours[picker]);
    }
    // A size stored for another paper or by another program is brought within
    // what this paper holds, so that it never stops the preview.
    const int largest = maxFontSize(paper_->currentIndex(), portrait_->isChecked() ? 0 : 1, titleFontSize());
    if (!stored->fontSize.isEmpty() && readNumber(stored->fontSize) > largest) {
        fontSize_->setText(QString::number(largest));
        PrintMessages::inform(
            this, QStringLiteral("保存的字体大小超过了所选纸张能容纳的大小，已改为%1。").arg(largest));
    }
}

// The limit on load, the check in preview() and the report options share this value, so they agree
// on the title's height. A font sized in pixels has a point size of -1; the resulting -3.3 counts
// as 0 in maxFontSize.
double PrintSettingsDialog::titleFontSize() const {
    return titleFont_.pointSizeF() * 3.3;
}

// The counterpart of loadPrintSettings(): a new stored field needs a line in both. The title font,
// line type, totals and formulas are not included, so they do not come back at the next opening.
PrintSettings PrintSettingsDialog::currentSettings() const {
    PrintSettings settings;
    settings.title = title_->text();
    settings.header = header_->text();
    settings.footer = footer_->text();
    settings.remark = remark_->text();
    settings.pageNumberPosition = pageNumberPosition_->currentIndex();
    settings.paper = paper_->currentIndex();
    settings.fontSize = fontSize_->text();
    settings.rowsPerPage = rowsPerPage_->text();
    settings.serialColumn = serialColumn_->isChecked();
    settings.centre = centre_->isChecked();
    settings.orientation = portrait_->isChecked() ? 0 : 1;
    const ReportLists::ColourChoice colours = colourChoice();
    settings.defaultColours = colours.noColours;
    settings.builtInColours = colours.builtInColours;
    settings.customRows = colours.customRows;
    settings.customColumns = colours.customColumns;
    settings.headingRowColour = colours.rowHeading;
    settings.oddRowColour = colours.oddRow;
    settings.evenRowColour = colours.evenRow;
    settings.headingColumnColour = colours.columnHeading;
    settings.oddColumnColour = colours.oddColumn;
    settings.evenColumnColour = colours.evenColumn;
    return settings;
}

// The colours are read even from disabled pickers, so a custom colour that is not in use now is
// stored and offered again later.
ReportLists::ColourChoice PrintSettingsDialog::colourChoice() const {
    return {.noColours = colourBoxes_[ColourOptions::DefaultColours]->isChecked(),
            .builtInColours = colourBoxes_[ColourOptions::BuiltInColours]->isChecked(),
            .customRows = colourBoxes_[ColourOptions::CustomRows]->isChecked(),
            .customColumns = colourBoxes_[ColourOptions::CustomColumns]->isChecked(),
            .rowHeading = pickers_[0]->colourReference(),
            .oddRow = pickers_[1]->colourReference(),
            .evenRow = pickers_[2]->colourReference(),
            .columnHeading = pickers_[3]->colourReference(),
            .oddColumn = pickers_[4]->colourReference(),
            .evenColumn = pickers_[5]->colourReference()};
}

// The result tells whether this window still exists, not whether saving worked: a failed save
// gives true unless the dialog was destroyed while its message was open. After false the caller
// must not touch a member.
bool PrintSettingsDialog::savePrintSettings() {
    const SettingsAccess saved =
        keepSettings_->isChecked() ? store_.save(currentSettings()) : store_.saveNotKept();
    // The preview goes on; the user learns that the choices will not come back.
    if (saved)
        return true;
    // QPointer turns null when the dialog is deleted. It is a local variable, so it can be read
    // after the members are gone.
    const QPointer<PrintSettingsDialog> alive(this);
    PrintMessages::inform(this, QStringLiteral("打印设置未能保存！\n") + saved.reasonText());
    return bool(alive);
}

void PrintSettingsDialog::chooseTitleFont() {
    // On the heap: this window may close while the font dialog runs, taking it along.
    auto* dialog = new FontColourDialog(titleFont_, BgrColour::toColour(titleColour_), this);
    dialog->setWindowTitle(QStringLiteral("标题字体"));
    // The choice is copied on acceptance and not after run() returns, when this window and its
    // members may no longer exist. Cancelling leaves font and colour as they were.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        titleFont_ = dialog->selectedFont();
        titleColour_ = dialog->selectedColourReference();
    });
    ModalDialog::run(dialog);
}

// Lists the ticked print columns first, then the formula columns: with A and C ticked and a
// formula F it holds A, C, F. The rebuild drops earlier ticks, unless the box for selecting all is
// checked, which ticks the new items again.
void PrintSettingsDialog::refreshStatisticsList() {
    statisticsColumns_->clear();
    for (const QString& text : printColumns_->checkedTexts())
        statisticsColumns_->addCheckItem(text);
    for (int row = 0; row < formulaList_->itemCount(); ++row)
        statisticsColumns_->addCheckItem(formulaList_->itemText(row, 0));
    if (selectAllStatistics_->isChecked())
        statisticsColumns_->setAllChecked(true);
}

// Fills the statistics list from the print columns alone. The formula names join it when
// refreshStatisticsList() runs on the next change to the third page.
void PrintSettingsDialog::selectAllPrintColumns() {
    const bool all = selectAllPrint_->isChecked();
    printColumns_->setAllChecked(all);
    statisticsColumns_->clear();
    if (all) {
        for (const QString& text : printColumns_->itemTexts())
            statisticsColumns_->addCheckItem(text);
    }
}

void PrintSettingsDialog::selectAllStatisticsColumns() {
    statisticsColumns_->setAllChecked(selectAllStatistics_->isChecked());
}

// Disabling keeps the ticks, so going back to the sums finds them again; totals() leaves them out
// in the other modes.
void PrintSettingsDialog::totalsModeChanged() {
    const bool sums = sumTotals_->isChecked();
    statisticsColumns_->setEnabled(sums);
    selectAllStatistics_->setEnabled(sums);
    statisticsDecimals_->setEnabled(sums);
}

// colourOptions_ decides first which options result from the click, and the controls follow. In
// the other order they would show the state before it.
void PrintSettingsDialog::colourOptionClicked(ColourOptions::Option option, bool nowChecked) {
    colourOptions_.click(option, nowChecked);
    applyColourOptions();
}

// One click may affect more than its own option, so the four boxes and six pickers are set anew
// from colourOptions_. The pickers are switched in groups of three, rows and columns apart.
void PrintSettingsDialog::applyColourOptions() {
    for (int option = 0; option < 4; ++option)
        colourBoxes_[option]->setChecked(colourOptions_.isChecked(ColourOptions::Option(option)));
    for (int picker = 0; picker < 6; ++picker)
        pickers_[picker]->setEnabled(picker < 3 ? colourOptions_.rowPickersEnabled()
                                                : colourOptions_.columnPickersEnabled());
}

void PrintSettingsDialog::addFormula() {
    ModalDialog::run(new FormulaDialog(FormulaDialog::NewColumn, *this));
}

void PrintSettingsDialog::modifyFormula() {
    // The constructor finds out whether a row is selected. Without one the dialog is deleted
    // unseen; otherwise it is handed to run(), and no delete follows here.
    auto* dialog = new FormulaDialog(FormulaDialog::ModifyColumn, *this);
    if (dialog->closesAtOnce())
        delete dialog;
    else
        ModalDialog::run(dialog);
}

void PrintSettingsDialog::deleteFormula() {
    const int selected = formulaList_->selectedIndex();
    if (selected < 0) {
        PrintMessages::inform(this, QStringLiteral("没有选择任何要删除的列名！"));
        return;
    }
    // The name is read from the row, so that row is removed last. formulaColumns_ and formulaList_
    // must both lose the same index, or later rows would stand for the wrong formula.
    statisticsColumns_->removeItemWithText(formulaList_->itemText(selected, 0));
    FormulaColumnList::removeAt(formulaColumns_, selected);
    formulaList_->removeItemAt(selected);
}

void PrintSettingsDialog::showProblem(const PreviewProblem& problem) {
    // The dialog can be closed and deleted while the message is open, so the members are used
    // again only if this pointer still holds.
    const QPointer<PrintSettingsDialog> alive(this);
    if (problem.icon == PreviewProblem::Error)
        PrintMessages::fail(this, problem.message, problem.caption);
    else
        PrintMessages::inform(this, problem.message, problem.caption);
    if (!alive)
        return;
    // The tab is switched first, so the control that gets the focus is on the visible page. A
    // problem without a focus text, such as missing print columns, ends with the switch.
    pages_->setCurrentIndex(problem.page);
    if (!problem.focus.isEmpty()) {
        if (auto* control = findChild<QWidget*>(problem.focus))
            control->setFocus();
    }
}

// Gives 1 to 4. Type 1 is checked when the page is built and a click cannot uncheck a radio button
// without checking another, so 0 is just a fallback.
int PrintSettingsDialog::lineType() const {
    for (int type = 0; type < 4; ++type) {
        if (lineTypes_[type]->isChecked())
            return type + 1;
    }
    return 0;
}

// The first entry names the kind of totals row; for sums the ticked columns follow it. Two ticked
// columns thus give three entries.
QStringList PrintSettingsDialog::totals() const {
    if (countTotals_->isChecked())
        return {ReportLists::countTotals()};
    if (sumTotals_->isChecked())
        return QStringList{ReportLists::sumTotals()} + statisticsColumns_->checkedTexts();
    return {ReportLists::noTotals()};
}

void PrintSettingsDialog::preview() {
    PreviewInput input;
    input.statisticsDecimals = statisticsDecimals_->text();
    input.formulaDecimals = formulaDecimals_->text();
    input.header = header_->text();
    input.footer = footer_->text();
    input.fontSize = fontSize_->text();
    input.paper = paper_->currentIndex();
    input.orientation = portrait_->isChecked() ? 0 : 1;
    input.titleFontSize = titleFontSize();
    input.rowsPerPage = rowsPerPage_->text();
    input.columns = printColumns_->checkedIndexes();
    input.statisticsTotals = sumTotals_->isChecked();
    input.statisticsColumns = statisticsColumns_->checkedTexts();
    const PreviewVerdict verdict = checkPreview(input);
    // Saving comes before the problem is shown, so a preview refused for lack of columns still
    // keeps its settings. Values out of range have saveSettings false and are not stored.
    if (verdict.saveSettings && !savePrintSettings())
        return; // closed while the message was open
    if (verdict.problem) {
        showProblem(*verdict.problem);
        return;
    }
    // The options are kept before the signal goes out, and the slots receive the same object.
    lastOptions_ = gatherOptions();
    emit previewRequested(lastOptions_);
}

// Expects texts that checkPreview() has accepted: the numbers are read here without another range
// check.
ReportOptions PrintSettingsDialog::gatherOptions() const {
    ReportOptions options;
    options.source = source_;
    options.title = title_->text();
    options.titleFont.name = titleFont_.family();
    options.titleFont.colour = titleColour_;
    options.titleFont.bold = titleFont_.bold();
    options.titleFont.size = titleFontSize();
    options.headerParts = splitParts(header_->text());
    options.footerParts = splitParts(footer_->text());
    options.columns = printColumns_->checkedIndexes();
    options.serialColumn = serialColumn_->isChecked();
    // 0 stands for automatic paging, so an empty field and a typed 0 mean the same.
    options.rowsPerPage = rowsPerPage_->text().isEmpty() ? 0 : readTruncatedNumber(rowsPerPage_->text());
    options.lineType = lineType();
    options.paper = paper_->currentIndex();
    options.orientation = portrait_->isChecked() ? 0 : 1;
    // An empty size takes over the source list's font, converted from points; without a source it
    // is 0.
    if (fontSize_->text().isEmpty())
        options.fontSize = source_ ? ReportLists::pointsToTenthMm(source_->fontPointSize()) : 0;
    else
        options.fontSize = readTruncatedNumber(fontSize_->text());
    options.totals = totals();
    options.statisticsDecimals = readTruncatedNumber(statisticsDecimals_->text());
    options.statisticsThousands = statisticsThousands_->isChecked();
    options.formulaDecimals = readTruncatedNumber(formulaDecimals_->text());
    options.formulaThousands = formulaThousands_->isChecked();
    options.pageNumberPosition = pageNumberPosition_->currentIndex();
    options.colours = ReportLists::colourScheme(colourChoice());
    options.remark = remark_->text();
    // Passes the address, not a copy: the receiver sees later additions and deletions and must not
    // use the pointer once the list is gone.
    options.formulaColumns = &formulaColumns_;
    options.centre = centre_->isChecked();
    return options;
}

// show() brings back a hidden window but does not lift one that is already visible, so raise() and
// activateWindow() follow to put it in front and ask for the keyboard focus.
void PrintSettingsDialog::showAgainOnFirstPage() {
    pages_->setCurrentIndex(basicPage);
    show();
    raise();
    activateWindow();
}
