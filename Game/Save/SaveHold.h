#pragma once
// A hold on the save store's writes while a change that must reach the file
// whole is made (a purchase's charge with what it pays for): the Save(0)
// requests made meanwhile become one write when the outermost hold ends,
// and none when nothing asked. A hold left by an error writes nothing: the
// change it held is not known to be whole. Holds nest. Main thread only.
namespace Game {

class SaveHold {
public:
    SaveHold();
    ~SaveHold();
    SaveHold(const SaveHold&) = delete;
    SaveHold& operator=(const SaveHold&) = delete;

private:
    int m_Unwinding;  // the errors under way when the hold began
};

}  // namespace Game
