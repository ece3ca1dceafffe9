#pragma once
// The last eight opened measurement files as the File menu shows them: item
// n (1 to 8) holds a file when its caption is "&n " followed by the full
// file name, and is shown only then; the separator above the items appears
// with the first file. The main window binds its menu items mnuLastFileItem
// 1 to 8 and mnuLastFileItemBar to Caption, Visible and BarVisible, refreshes
// them on Changed, and opens FileName(n) when item n is clicked.
#include <array>
#include <functional>
#include <string>
#include <vector>

namespace app {

class RecentFiles {
public:
    static constexpr int Count = 8;

    // Design state: captions "&1" to "&8", every item and the separator hidden.
    RecentFiles();

    // Item n from 1 to Count; other numbers give "" and false.
    const std::string& Caption(int n) const;
    bool Visible(int n) const;
    bool BarVisible() const { return m_barVisible; }
    // The file of item n: its caption from the fourth character on.
    std::string FileName(int n) const;

    // The folders of the files shown, each once, in the menu's order.
    std::vector<std::string> Folders() const;

    // Shows fileName as item n (a stored entry); an empty name changes nothing.
    void SetItem(int n, const std::string& fileName);

    // Puts a newly opened file on top. An entry naming the same file without
    // regard to letter case moves up and takes the new spelling; otherwise
    // every entry moves down one and the eighth is dropped. A slot left with
    // an empty name is hidden; gaps are not closed up.
    void Add(const std::string& fileName);

    // Called after every change.
    std::function<void()> Changed;

private:
    void setFile(int n, const std::string& fileName);
    void changed();

    std::array<std::string, Count> m_captions;
    std::array<bool, Count> m_visible{};
    bool m_barVisible = false;
};

} // namespace app
