/*
 * Keeps the running game's record in one file for the next start. Read decodes it and sorts each
 * failure into silent, told and kept, or told and moved aside. Write replaces the file only when
 * it is owned, not kept as it is, and its text changed. Place and Read clear written_ so the next
 * Write writes again, keptAsItIs_ blocks that path for the rest of the run, and notOwnedTold_ lets
 * Read and Write give the ownership notice once between them.
 */
#include "session/ResumeFile.h"

#include "records/ReadFile.h"
#include "records/ReplaceFile.h"
#include "records/SystemFiles.h"
#include "session/Texts.h"

namespace {

std::string BesideIt(const std::string& path, const std::string& name) {
    // Only '/' separates folders here: "games/resume.mvlg" gives "games/" followed by the name,
    // and a path without a slash gives the bare name.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? name : path.substr(0, slash + 1) + name;
}

}  // namespace

void ResumeFile::Place(const std::string& path, Owner owner) {
    path_ = path;
    owner_ = owner;
    written_.clear();
    failureTold_ = false;
}

ResumeFile::Message ResumeFile::NotOwnedNotice() {
    if (notOwnedTold_) return {};
    notOwnedTold_ = true;
    return {text::kResumeOwnedElsewhere, text::kNoCaption};
}

ResumeFile::Reading ResumeFile::Read() {
    Reading reading;
    // Whatever is found there, it is no longer known to hold what was written last.
    written_.clear();
    if (path_.empty()) return reading;
    if (owner_ != Owner::ThisProgram) {
        reading.message = NotOwnedNotice();
        return reading;
    }
    const FileBytes file = ReadFileBytes(path_, kMaxGameRecordSize);
    RecordError error;
    switch (file.fault) {
        case FileReadFault::Missing:
            return reading;
        case FileReadFault::NotAFile:
        case FileReadFault::Unreadable:
            keptAsItIs_ = path_;
            reading.message = {text::ResumeUnreadable(path_, file.fault == FileReadFault::NotAFile),
                               text::kErrorCaption};
            return reading;
        // A file too large takes the damaged path below and is moved aside like a refused record.
        case FileReadFault::TooLarge:
            error.fault = RecordFault::TooLarge;
            break;
        case FileReadFault::None: {
            std::variant<ReadRecord, RecordError> read = DecodeGameRecord(file.bytes);
            if (ReadRecord* record = std::get_if<ReadRecord>(&read)) {
                reading.record = std::move(*record);
                return reading;
            }
            error = std::get<RecordError>(read);
            break;
        }
    }
    // Damaged: moved aside for the player, or else kept where it is.
    const bool moved = RenameFile(path_, BesideIt(path_, kDamagedResumeName));
    // A failed rename leaves the file in place, and keptAsItIs_ then stops Write from replacing
    // it.
    if (!moved) keptAsItIs_ = path_;
    reading.message = {text::ResumeRefused(path_, error, moved), text::kErrorCaption};
    return reading;
}

ResumeFile::Message ResumeFile::Write(const std::function<std::string()>& record) {
    if (path_.empty()) return {};
    if (owner_ != Owner::ThisProgram) return NotOwnedNotice();
    if (path_ == keptAsItIs_) return {};
    // The record is built only once the checks above pass, and an unchanged text is not written
    // again.
    const std::string text = record();
    if (text == written_) return {};
    if (!ReplaceFileWith(path_, text)) {
        // written_ keeps its old text, so the next call tries again; failureTold_ silences later
        // failures until a write works and clears it.
        if (failureTold_) return {};
        failureTold_ = true;
        return {text::kResumeWriteError + path_, text::kErrorCaption};
    }
    written_ = text;
    failureTold_ = false;
    return {};
}
