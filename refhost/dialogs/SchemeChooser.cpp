/*
 * Lists the schemes, follows the selection and answers the number of the chosen one. List row n
 * stands for schemes_[n], so the list must stay unsorted and the copy unchanged. Each change of
 * row runs selectionChanged, which updates the label and the 确定 button. choose runs the dialog and
 * reads the number from the item's data, since the caption may be a name with a default mark.
 */
#include "SchemeChooser.h"

#include "DialogStyle.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace refhost::dialogs {

SchemeChooser::SchemeChooser(const QList<FilterScheme>& schemes, QWidget* parent)
    : QDialog(parent), schemes_(schemes) {
    setObjectName(QStringLiteral("筛选方案"));
    setWindowTitle(QStringLiteral("选择筛选方案"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    DialogStyle::apply(this);

    auto* hint = new QLabel(schemes.isEmpty() ? QStringLiteral("您还没有可用的筛选方案。")
                                              : QStringLiteral("请选择要应用的筛选方案："),
                            this);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("列表_筛选方案"));
    list_->setAlternatingRowColors(false);
    // Row 0 is preselected unless a scheme is marked default; with several marked, the last wins:
    // defaults at rows 1 and 2 give 2. An empty list gives -1, no row.
    int preselect = schemes.isEmpty() ? -1 : 0;
    for (int n = 0; n < schemes.size(); ++n) {
        const FilterScheme& scheme = schemes[n];
        QString caption = scheme.name.isEmpty() ? scheme.number : scheme.name;
        if (scheme.isDefault) {
            caption += QStringLiteral("（默认）");
            preselect = n;
        }
        auto* item = new QListWidgetItem(caption, list_);
        item->setData(Qt::UserRole, scheme.number);
        item->setToolTip(QStringLiteral("方案编号：%1").arg(scheme.number));
    }
    condition_ = new QLabel(this);
    condition_->setObjectName(QStringLiteral("hint"));
    condition_->setWordWrap(true);
    condition_->setTextFormat(Qt::PlainText);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    ok_->setObjectName(QStringLiteral("按钮_确定"));
    ok_->setDefault(true);
    QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("按钮_取消"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(list_, &QListWidget::currentRowChanged, this, &SchemeChooser::selectionChanged);
    // A double click accepts without passing through the 确定 button; the clicked item is already
    // the current one, which choose reads.
    connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 14, 16, 12);
    layout->addWidget(hint);
    layout->addWidget(list_, 1);
    layout->addWidget(condition_);
    layout->addWidget(buttons);
    resize(380, 300);

    // Comes after the connections and the creation of condition_ and ok_, because the row change
    // runs selectionChanged, which uses both.
    list_->setCurrentRow(preselect);
    // With no schemes the row stays -1 and no signal comes, so this call is what disables 确定.
    selectionChanged();
}

void SchemeChooser::selectionChanged() {
    const int row = list_->currentRow();
    ok_->setEnabled(row >= 0);
    if (row < 0 || row >= schemes_.size()) {
        condition_->clear();
        return;
    }
    // The condition is the host's own statement, not for the user's eyes: the
    // scheme is told by its number and whether it filters at all.
    const FilterScheme& scheme = schemes_[row];
    // A scheme "5" with a blank condition reads "方案编号：5（全部记录）"; with a condition, only the number
    // follows.
    condition_->setText(QStringLiteral("方案编号：%1%2")
                            .arg(scheme.number, scheme.condition.trimmed().isEmpty()
                                                    ? QStringLiteral("（全部记录）")
                                                    : QString()));
}

QString SchemeChooser::choose() {
    if (exec() != QDialog::Accepted)
        return QString();
    // Accepting with no current item gives the empty text, the same answer as cancelling.
    const QListWidgetItem* item = list_->currentItem();
    return item ? item->data(Qt::UserRole).toString() : QString();
}

} // namespace refhost::dialogs
