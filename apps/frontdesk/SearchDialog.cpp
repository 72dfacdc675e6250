/*
 * Runs a modal lookup in which a caller-supplied function turns the typed text into rows, and the
 * ID of the chosen row is the result. Each change of the text goes through refresh, which replaces
 * both rows_ and the table's contents. The two must stay in the same order, because selected uses
 * the table's current row as an index into rows_. Callers enter through choose, which fills the
 * table before the dialog opens.
 */
#include "frontdesk/SearchDialog.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ebron::frontdesk {

SearchDialog::SearchDialog(const QString& title, const QString& prompt, const QStringList& headers,
                           Search search, QWidget* parent)
    : QDialog(parent), search_(std::move(search)) {
    setWindowTitle(title);
    setObjectName(title);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(prompt, this));
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("search"));
    field_->setClearButtonEnabled(true);
    layout->addWidget(field_);
    results_ = new QTableWidget(0, static_cast<int>(headers.size()), this);
    results_->setObjectName(QStringLiteral("results"));
    results_->setHorizontalHeaderLabels(headers);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setSelectionBehavior(QAbstractItemView::SelectRows);
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setAlternatingRowColors(true);
    results_->verticalHeader()->hide();
    results_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(results_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("Choose"));
    layout->addWidget(buttons);
    // With no row to return, for example after a search without matches, the button leaves the
    // dialog open so the text can be changed.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        if (selected()) accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(field_, &QLineEdit::textChanged, this, &SearchDialog::refresh);
    connect(field_, &QLineEdit::returnPressed, this, [this] {
        if (selected()) accept();
    });
    // No check is needed here, since a double click on a cell means that its row exists.
    connect(results_, &QTableWidget::cellDoubleClicked, this, [this] { accept(); });
    resize(720, 460);
}

void SearchDialog::refresh() {
    rows_ = search_(field_->text());
    results_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const QStringList& cells = rows_[static_cast<std::size_t>(r)].cells;
        for (int c = 0; c < results_->columnCount(); ++c) {
            // The table takes ownership of each item and deletes the one it replaces. Rows with
            // fewer cells than there are headers are padded with empty text, and surplus cells are
            // not shown.
            results_->setItem(r, c, new QTableWidgetItem(c < cells.size() ? cells[c] : QString()));
        }
    }
    results_->resizeColumnsToContents();
    // Selecting the first match lets Enter in the search field accept it at once.
    if (!rows_.empty()) results_->selectRow(0);
}

std::optional<qint64> SearchDialog::selected() const {
    const int row = results_->currentRow();
    if (row < 0 || row >= static_cast<int>(rows_.size())) return std::nullopt;
    return rows_[static_cast<std::size_t>(row)].id;
}

std::optional<qint64> SearchDialog::choose(const QString& text) {
    field_->setText(text);
    // textChanged fires only when the text differs, so opening with the text already in the field,
    // such as empty text the first time, would otherwise show no fresh results.
    refresh();
    if (exec() != QDialog::Accepted) return std::nullopt;
    return selected();
}

}  // namespace ebron::frontdesk
