#pragma once

#include <QDate>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QDialogButtonBox;
class QDoubleSpinBox;
class QFormLayout;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTableWidget;

namespace ebron::frontdesk {

/// A front-desk screen built from rows: read-only facts, editors and tables, with an accept
/// button (or only Close).
class FormDialog : public QDialog {
    Q_OBJECT
  public:
    /// One row of a table; a colour ("#RRGGBB") paints a swatch in the first column.
    struct Row {
        QStringList cells;
        QString color;
    };

    FormDialog(const QString& title, QWidget* parent);

    void addHeading(const QString& text);
    void addInfo(const QString& label, const QString& value);
    QLineEdit* addLine(const QString& label, const QString& value, int maxLength = 0);
    QPlainTextEdit* addText(const QString& label, const QString& value);
    QComboBox* addChoice(const QString& label, const QStringList& items, bool editable = false);
    QDateEdit* addDate(const QString& label, QDate value);
    QSpinBox* addNumber(const QString& label, int minimum, int maximum, int value,
                        const QString& suffix = QString());
    QDoubleSpinBox* addMoney(const QString& label, qint64 cents);
    QCheckBox* addCheck(const QString& text, bool checked);
    /// A table across the form; `checkable` puts a check box before each row.
    QTableWidget* addTable(const QStringList& headers, const std::vector<Row>& rows,
                           bool checkable = false);
    /// The accept button's caption; empty leaves only Close.
    void setAcceptText(const QString& text);

    /// Shows the screen modally; true when the user accepted.
    bool run();

  private:
    QFormLayout* form_;
    QDialogButtonBox* buttons_;
};

}  // namespace ebron::frontdesk
