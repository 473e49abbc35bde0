// The two formula dialogs, "公式设置" for a new formula column and "修改公式设置"
// for the one selected in the settings dialog's list 自定义列表框. Both check the
// formula with a test expression in which every column reads 5.
#pragma once

#include "print/ExpressionEvaluator.h"

#include <QDialog>

class PrintSettingsDialog;
class QComboBox;
class QLineEdit;
class QPushButton;

class FormulaDialog : public QDialog {
    Q_OBJECT
public:
    enum Mode { NewColumn, ModifyColumn };

    FormulaDialog(Mode mode, PrintSettingsDialog& settings);

    // The modify dialog without a selected row has nothing to change.
    bool closesAtOnce() const { return closesAtOnce_; }
    // The name the formula column had when the modify dialog opened.
    QString editedColumnName() const { return editedColumnName_; }

    void columnChosen(int index);
    void confirm();

private:
    bool checkNameAndFormula(const QString& name, const QString& formula);
    bool nameTaken(const QString& name) const;

    Mode mode_;
    PrintSettingsDialog& settings_;
    ExpressionEvaluator evaluator_; // 脚本组件1
    bool closesAtOnce_ = false;
    QString editedColumnName_;

    QLineEdit* name_ = nullptr;
    QLineEdit* formula_ = nullptr;
    QComboBox* columns_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
