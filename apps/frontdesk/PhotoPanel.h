#pragma once

#include <QString>
#include <QWidget>

namespace ebron::frontdesk {

/// The patient's photo where the month calendar stands, as the control asks: the portrait on
/// file under the photo's image ID, drawn from the chart when the image server has none.
class PhotoPanel : public QWidget {
    Q_OBJECT
  public:
    explicit PhotoPanel(QWidget* parent);

    void showPhoto(const QString& patientName, const QString& imageId, const QString& location);
    const QString& imageId() const { return imageId_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString name_;
    QString imageId_;
    QString location_;
};

}  // namespace ebron::frontdesk
