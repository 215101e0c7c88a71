#pragma once

#include "Library.h"

#include <QList>
#include <QPixmap>
#include <QUrl>
#include <QWidget>

class AppInfo;
class AboutFooter;

// The About window's content, exactly maxWidth by maxHeight: the program's
// icon, name and version, the libraries it is built on with their licences,
// and a footer with the maker's copyright line that gives way to the maker's
// logo while the pointer rests on it. GUI thread.
class AboutView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maxWidth = 300;
    static constexpr int maxHeight = 340;
    static constexpr int iconSize = 80;
    // The maker's web site, the same for every view.
    static inline const QUrl companyURL{QStringLiteral("https://tarv-software.com")};

    // `info` names the program and its version; `libraries` are listed in
    // their order.
    AboutView(const QUrl &appURL, const AppInfo &info, const QPixmap &companyLogo, const QList<Library> &libraries,
              QWidget *parent = nullptr);

    [[nodiscard]] AboutFooter *footer() const noexcept { return m_footer; }

private:
    AboutFooter *m_footer = nullptr;
};
