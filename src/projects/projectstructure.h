#pragma once
// The work structure of a project (table prjCTG): a small tree of branches,
// each identified by the project and its number (PRJID, CTGID), with the
// parent branch's number in CTGIDROOT (0 at the top).
//
// These are the structure operations of the projects window, written once so
// that the demo firm's projects are built by the same code:
//   - a main branch copied from a node of the template tree (TAB_CTG), with
//     that node's direct sub-folders under it;
//   - a room of TAB_ROOMS as a branch under a given branch;
//   - the uses of a branch by work and material entries, and its deletion.
//
// Numbers: a main or room branch takes one more than the largest number of
// the whole table. A copied sub-folder keeps its template number when no
// branch of the project holds it yet, and otherwise takes the next number
// above every number in use, so a project never holds one number twice (a
// second branch with the main branch's number would even be its own parent).
//
// Statements run on the engine given, in the program's dialect; a database
// error comes out as DbError.

#include <QString>

class Engine;

class ProjectStructure {
public:
    // The size of a branch's description (CTGDESCR).
    static constexpr int DescriptionSize = 50;
    // What a room under the focused branch is called: the room's name
    // followed by " - X".
    static QString childRoomName(const QString &room);

    explicit ProjectStructure(Engine &engine) : m_engine(engine) {}

    // One more than the largest branch number of all projects; 1 for the
    // first branch ever.
    int NextBranchID();
    // The number of the project's first top branch; 0 when it has none.
    int TopBranchID(int projectId);

    // Copies template node templateId as a main branch of the project under
    // parentValue, with the node's direct sub-folders under it (deeper levels
    // are not copied). The main branch is skipped when the project already
    // holds the template node's number. Returns the main branch's number.
    // All or nothing.
    int AddMainBranch(int projectId, int templateId, int parentValue = 0);

    // Adds a branch named description under parentId; returns its number.
    // Throws DbError for a description longer than DescriptionSize rather
    // than cutting it.
    int AddRoom(int projectId, const QString &description, int parentId);

    // Entries filed on a branch, counted in the order the delete refusals are
    // checked: works on its sub-branches (a), materials on its sub-branches
    // (b), materials on the branch itself (c), works on it (d).
    struct Use {
        int worksUnder = 0;
        int materialsUnder = 0;
        int materialsOn = 0;
        int worksOn = 0;
    };
    Use BranchUse(int projectId, int branchId);
    // Deletes just this branch; its sub-branches stay.
    void DeleteBranch(int projectId, int branchId);

private:
    int scalar(const QString &sql);

    Engine &m_engine;
};
