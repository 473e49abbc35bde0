#include "print/FormulaDialog.h"

#include "print/FormulaColumnList.h"
#include "print/PrintSettingsDialog.h"
#include "print/internal/FormulaRules.h"
#include "print/internal/PrintMessages.h"
#include "widgets/CheckedListBox.h"
#include "widgets/ReportListView.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

QStringList formulaListNames(const ReportListView& list) {
    QStringList names;
    for (int row = 0; row < list.itemCount(); ++row)
        names.append(list.itemText(row, 0));
    return names;
}

} // namespace

FormulaDialog::FormulaDialog(Mode mode, PrintSettingsDialog& settings)
    : QDialog(&settings), mode_(mode), settings_(settings) {
    const QString caption = mode == NewColumn ? QStringLiteral("公式设置") : QStringLiteral("修改公式设置");
    setObjectName(caption);
    setWindowTitle(caption);
    setModal(true);

    name_ = new QLineEdit;
    name_->setObjectName(QStringLiteral("新列名编辑框"));
    formula_ = new QLineEdit;
    formula_->setObjectName(QStringLiteral("公式编辑框"));
    columns_ = new QComboBox;
    columns_->setObjectName(QStringLiteral("列内容"));
    auto* operators = new QLabel(QStringLiteral("运算符号说明:“+”、“-”、“*”、“/”、括号嵌套。"));
    operators->setObjectName(QStringLiteral("标签5"));
    auto* example = new QLabel(QStringLiteral("公式样式:[第一列]*12(52+13)/(14-3)-[第三列]"));
    example->setObjectName(QStringLiteral("标签3"));
    okButton_ = new QPushButton(QStringLiteral("确定"));
    okButton_->setObjectName(QStringLiteral("确定"));
    okButton_->setDefault(true);
    cancelButton_ = new QPushButton(QStringLiteral("取消"));
    cancelButton_->setObjectName(QStringLiteral("取消"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("新增列名:")), 0, 0);
    fields->addWidget(name_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("公式:")), 1, 0);
    fields->addWidget(formula_, 1, 1);
    fields->addWidget(new QLabel(QStringLiteral("相关计算列:")), 2, 0);
    fields->addWidget(columns_, 2, 1);
    fields->addWidget(operators, 3, 0, 1, 2);
    fields->addWidget(example, 4, 0, 1, 2);
    fields->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setMinimumWidth(400);

    connect(columns_, &QComboBox::activated, this, &FormulaDialog::columnChosen);
    connect(okButton_, &QPushButton::clicked, this, &FormulaDialog::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);

    const ReportListView& list = *settings_.formulaList();
    const int selected = list.selectedIndex();
    if (mode_ == ModifyColumn && selected < 0) {
        closesAtOnce_ = true;
        return;
    }
    columns_->addItems(settings_.printColumnList()->checkedTexts());
    columns_->setCurrentIndex(-1);
    if (mode_ == ModifyColumn) {
        name_->setText(list.itemText(selected, 0));
        formula_->setText(list.itemText(selected, 1));
        editedColumnName_ = name_->text();
    }
    name_->setFocus();
}

void FormulaDialog::columnChosen(int index) {
    if (index < 0)
        return;
    // The reference goes to the end of the text, wherever the cursor was: "2*" and the item
    // "Price" give "2*[Price]".
    formula_->setText(formula_->text() + u'[' + columns_->itemText(index) + u']');
    formula_->setFocus();
    formula_->setCursorPosition(int(formula_->text().size()));
}

bool FormulaDialog::nameTaken(const QString& name) const {
    return columnNameExists(name, settings_.printColumnList()->itemTexts(),
                            formulaListNames(*settings_.formulaList()));
}

bool FormulaDialog::checkNameAndFormula(const QString& name, const QString& formula) {
    if (name.isEmpty() || formula.isEmpty()) {
        PrintMessages::fail(this, QStringLiteral("自定义列标题或者公式填写错误！"), QStringLiteral("提示"));
        return false;
    }
    // "[a]*2" is tried as " 5*2" and passes with "10"; an unclosed bracket gives no test text, and
    // a formula that cannot be evaluated gives an empty answer.
    const std::optional<QString> test = makeTestExpression(formula);
    if (!test || evaluator_.evaluateExpression(*test).isEmpty()) {
        const QPointer<FormulaDialog> alive(this);
        PrintMessages::inform(this, QStringLiteral("公式设置有误！"));
        if (alive) // the settings window may have closed, taking this along
            formula_->setFocus();
        return false;
    }
    return true;
}

void FormulaDialog::confirm() {
    const QString name = name_->text();
    const QString formula = formula_->text();
    if (!checkNameAndFormula(name, formula))
        return;
    const bool renamed = mode_ == NewColumn || name != editedColumnName_;
    if (renamed && nameTaken(name)) {
        PrintMessages::fail(this, QStringLiteral("存在同名列！"));
        return;
    }
    ReportListView& list = *settings_.formulaList();
    if (mode_ == NewColumn) {
        FormulaColumnList::append(settings_.formulaColumns(), name, formula);
        list.addItem({name, formula});
    } else {
        const int selected = list.selectedIndex();
        // The pair is found by the name the row still shows, so this has to run before the row
        // takes the new name.
        FormulaColumnList::replace(settings_.formulaColumns(), list.itemText(selected, 0), name, formula);
        list.setItemText(selected, 0, name);
        list.setItemText(selected, 1, formula);
        settings_.refreshStatisticsList();
    }
    accept();
}
