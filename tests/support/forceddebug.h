#pragma once

#include <QByteArrayList>
#include <QLoggingCategory>

// Turns the debug lines of one logging category on whatever the
// environment's logging rules say, for tests that look for those lines. The
// filter installed before stays in force for every other category.
class ForcedDebug {
public:
    static void enable(const char *categoryName)
    {
        if (!names().contains(categoryName))
            names().append(categoryName);
        if (!installed()) {
            installed() = true;
            previous() = QLoggingCategory::installFilter(&filter);
        } else {
            // Applies the filter again to the categories that exist already.
            QLoggingCategory::installFilter(QLoggingCategory::installFilter(nullptr));
        }
    }

private:
    static void filter(QLoggingCategory *category)
    {
        if (previous())
            previous()(category);
        if (names().contains(category->categoryName()))
            category->setEnabled(QtDebugMsg, true);
    }
    static QByteArrayList &names()
    {
        static QByteArrayList list;
        return list;
    }
    static QLoggingCategory::CategoryFilter &previous()
    {
        static QLoggingCategory::CategoryFilter f = nullptr;
        return f;
    }
    static bool &installed()
    {
        static bool b = false;
        return b;
    }
};
