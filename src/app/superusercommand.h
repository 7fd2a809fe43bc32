#pragma once
// The "Super User" command: asks for the code of a random challenge and
// switches the program between user and super-user mode.
//
// The answer expected is the challenge number itself; the input box is filled
// with the challenge code (the number times a fixed multiplier), so only who
// knows the multiplier can work the number out.

#include <functional>

class Prompter;
class QWidget;

class SuperUserCommand {
public:
    static constexpr int Multiplier = 37;
    // Draws a challenge number from 1 to 998.
    using ChallengeSource = std::function<int()>;

    SuperUserCommand(Prompter &prompter, QWidget *parent, ChallengeSource source = {});

    // Runs the command from the present mode; returns the mode it ends in.
    bool run(bool isSuperUser);

    static int challengeCode(int challenge) { return challenge * Multiplier; }

private:
    Prompter &m_prompter;
    QWidget *m_parent;
    ChallengeSource m_source;
};
