#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QTableWidget;

namespace ebron::frontdesk {

/// A lookup screen: what the user types is searched as it is typed, and the row chosen in the
/// results (double click, Enter or the accept button) is the answer.
class SearchDialog : public QDialog {
    Q_OBJECT
  public:
    struct Row {
        qint64 id = 0;
        QStringList cells;
    };
    using Search = std::function<std::vector<Row>(const QString& text)>;

    SearchDialog(const QString& title, const QString& prompt, const QStringList& headers,
                 Search search, QWidget* parent);

    QLineEdit* field() const { return field_; }
    QTableWidget* results() const { return results_; }
    /// The ID of the selected row, if any.
    std::optional<qint64> selected() const;
    /// Shows the screen modally, searching for `text` first; the chosen row's ID.
    std::optional<qint64> choose(const QString& text = QString());

  private:
    void refresh();

    Search search_;
    QLineEdit* field_;
    QTableWidget* results_;
    std::vector<Row> rows_;
};

}  // namespace ebron::frontdesk
