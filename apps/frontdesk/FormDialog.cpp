/*
 * Builds a modal screen row by row in one form layout above a button box. The add methods put in a
 * row and, for editors and tables, return the widget, so the caller can read the user's input once
 * run() is back. The widgets belong to the dialog as their Qt parent and go with it, so values
 * have to be read before the dialog is destroyed. Editors take their label as object name, which
 * lets code look them up by it.
 */
#include "frontdesk/FormDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ebron::frontdesk {

namespace {

QIcon swatch(const QString& hex) {
    QPixmap pixmap(14, 14);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QColor(0x80, 0x88, 0x90));
    p.setBrush(QColor(hex));
    // An outlined rectangle is one pixel larger than the size given, so 13 fills the 14-pixel
    // pixmap to its edge.
    p.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

}  // namespace

FormDialog::FormDialog(const QString& title, QWidget* parent) : QDialog(parent) {
    setWindowTitle(title);
    setObjectName(title);
    auto* layout = new QVBoxLayout(this);
    form_ = new QFormLayout;
    form_->setLabelAlignment(Qt::AlignRight);
    layout->addLayout(form_);
    buttons_ = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons_);
    connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(420);
}

void FormDialog::addHeading(const QString& text) {
    auto* label = new QLabel(text, this);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    label->setFont(f);
    form_->addRow(label);
}

void FormDialog::addInfo(const QString& label, const QString& value) {
    // An empty value shows as a dash, so the row does not look unfinished.
    auto* field = new QLabel(value.isEmpty() ? QStringLiteral("\u2014") : value, this);
    field->setTextInteractionFlags(Qt::TextSelectableByMouse);
    field->setWordWrap(true);
    form_->addRow(label, field);
}

QLineEdit* FormDialog::addLine(const QString& label, const QString& value, int maxLength) {
    auto* edit = new QLineEdit(value, this);
    // Zero keeps the line edit's own limit. A starting value longer than maxLength is cut to it
    // here.
    if (maxLength > 0) edit->setMaxLength(maxLength);
    edit->setObjectName(label);
    form_->addRow(label, edit);
    return edit;
}

QPlainTextEdit* FormDialog::addText(const QString& label, const QString& value) {
    auto* edit = new QPlainTextEdit(value, this);
    edit->setObjectName(label);
    edit->setFixedHeight(70);
    form_->addRow(label, edit);
    return edit;
}

QComboBox* FormDialog::addChoice(const QString& label, const QStringList& items, bool editable) {
    auto* box = new QComboBox(this);
    box->addItems(items);
    box->setEditable(editable);
    box->setObjectName(label);
    form_->addRow(label, box);
    return box;
}

QDateEdit* FormDialog::addDate(const QString& label, QDate value) {
    auto* edit = new QDateEdit(value, this);
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("MM/dd/yyyy"));
    edit->setObjectName(label);
    form_->addRow(label, edit);
    return edit;
}

QSpinBox* FormDialog::addNumber(const QString& label, int minimum, int maximum, int value,
                                const QString& suffix) {
    auto* spin = new QSpinBox(this);
    // The range comes before the value: a spin box starts with 0 to 99, and a value of 240 set
    // first would be cut to 99.
    spin->setRange(minimum, maximum);
    spin->setValue(value);
    spin->setSuffix(suffix);
    spin->setObjectName(label);
    form_->addRow(label, spin);
    return spin;
}

QDoubleSpinBox* FormDialog::addMoney(const QString& label, qint64 cents) {
    auto* spin = new QDoubleSpinBox(this);
    // Range and decimals are set before the value for the same reason; amounts outside $0 to
    // $100,000 are held at the nearer end.
    spin->setRange(0, 100000);
    spin->setDecimals(2);
    spin->setPrefix(QStringLiteral("$"));
    // 1250 cents show as $12.50.
    spin->setValue(static_cast<double>(cents) / 100.0);
    spin->setObjectName(label);
    form_->addRow(label, spin);
    return spin;
}

QCheckBox* FormDialog::addCheck(const QString& text, bool checked) {
    auto* box = new QCheckBox(text, this);
    box->setChecked(checked);
    box->setObjectName(text);
    form_->addRow(box);
    return box;
}

QTableWidget* FormDialog::addTable(const QStringList& headers, const std::vector<Row>& rows,
                                   bool checkable) {
    auto* table =
        new QTableWidget(static_cast<int>(rows.size()), static_cast<int>(headers.size()), this);
    table->setHorizontalHeaderLabels(headers);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->verticalHeader()->hide();
    table->setAlternatingRowColors(true);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const Row& row = rows[static_cast<std::size_t>(r)];
        // A row with fewer cells than headers leaves the rest of its columns empty, and surplus
        // cells are ignored.
        for (int c = 0; c < row.cells.size() && c < headers.size(); ++c) {
            auto* item = new QTableWidgetItem(row.cells[c]);
            // The first column alone carries the row's colour and check box, so callers read the
            // check state from column 0.
            if (c == 0 && !row.color.isEmpty()) item->setIcon(swatch(row.color));
            if (c == 0 && checkable) {
                item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
                item->setCheckState(Qt::Unchecked);
            }
            table->setItem(r, c, item);
        }
    }
    table->resizeColumnsToContents();
    table->horizontalHeader()->setStretchLastSection(true);
    // Grows with the rows up to a cap: 5 rows give 190 pixels, and from 13 rows on it stays at
    // 380.
    table->setMinimumHeight(std::min(380, 60 + 26 * static_cast<int>(rows.size())));
    table->setMinimumWidth(560);
    if (!rows.empty()) table->selectRow(0);
    connect(table, &QTableWidget::cellDoubleClicked, this, [this] {
        // Tested at the moment of the double click, because setAcceptText() may take the OK button
        // away after the table was added.
        if (buttons_->button(QDialogButtonBox::Ok)) accept();
    });
    form_->addRow(table);
    return table;
}

void FormDialog::setAcceptText(const QString& text) {
    if (text.isEmpty()) {
        // Replacing the button set removes OK and Cancel, and the table's double click then does
        // nothing. No caption can be set afterwards, since there is no OK button left to carry it.
        buttons_->setStandardButtons(QDialogButtonBox::Close);
        connect(buttons_->button(QDialogButtonBox::Close), &QPushButton::clicked, this,
                &QDialog::reject);
        return;
    }
    buttons_->button(QDialogButtonBox::Ok)->setText(text);
}

bool FormDialog::run() {
    // exec() runs an event loop of its own, so calls queued elsewhere can run while the screen is
    // open.
    return exec() == QDialog::Accepted;
}

}  // namespace ebron::frontdesk
