#pragma once

#include <QWidget>

#include <memory>

class Database;

// The plain content of a statistics window until the statistics views are
// installed: the database's name and a note that there is nothing to show.
class StatisticsStandInView : public QWidget
{
    Q_OBJECT

public:
    explicit StatisticsStandInView(const std::shared_ptr<Database> &database);
};
