/*
 * Fills a SchoolStore with a generated demo school built from a JSON seed. Builder reads the
 * seed's code lists, teachers, subjects, classes and groups, lays out a weekly timetable, then
 * writes a class book history up to the given today, absences and grade columns. build runs its
 * steps in a fixed order, because later steps read the keys and lists that earlier ones keep in
 * Builder's members (m_periods, m_timetable, m_held, m_unwritten and others). All draws come from
 * one mt19937 started from a constant seed. Any malformed part of the seed throws StoreError
 * through need.
 */
#include "DemoSchool.h"

#include "SchoolStore.h"

#include <QCollator>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <algorithm>
#include <map>
#include <random>

namespace {

// Starts m_random, so the sequence of draws is the same on every run.
constexpr unsigned RandomSeed = 7077;
// The history starts this many days before today, but never before the school year's start.
constexpr int HistoryDays = 42;
// Within this many days before today some lessons are not written yet.
constexpr int UnwrittenDays = 14;
// The demo teacher has at least this many of them on the school days before today, so that
// the reminder of unwritten lessons has something to show whatever day the demo starts.
constexpr int DemoTeacherUnwritten = 3;
// Periods 1 to 7 of Monday to Friday get timetable blocks, so the seed must define at least seven
// periods.
constexpr int WeekdayPeriods = 7;
// Periods of the demo teacher's weekend lessons (by position in the day).
const QList<int> WeekendPeriods{2, 3, 4};

// Every seed check ends here: a failed one throws StoreError with the text, so build stops at the
// first problem.
void need(bool condition, const QString &what) {
    if (!condition)
        throw StoreError(405, QStringLiteral("Invalid demo school: %1").arg(what));
}

// An absent key, a non-array value and an empty array all fail.
QJsonArray array(const QJsonObject &object, const char *name) {
    const QJsonValue value = object.value(QLatin1String(name));
    need(value.isArray() && !value.toArray().isEmpty(), QStringLiteral("no '%1'").arg(name));
    return value.toArray();
}

// A missing key or a non-string value reads as an empty string and fails too.
QString text(const QJsonObject &object, const char *name) {
    const QString value = object.value(QLatin1String(name)).toString();
    need(!value.isEmpty(), QStringLiteral("no '%1'").arg(name));
    return value;
}

// One group of one subject with its teacher, within a slot of the timetable.
struct Part {
    int group;
    int subject;
    int teacher;
};

// What fills one slot of the timetable for one or more classes.
struct Block {
    QList<int> classes;
    QList<Part> parts;
};

// A weekly timetable slot: day is 1–7 as QDate::dayOfWeek counts it, and periodIndex is a 1-based
// position in m_periods, not a vyuc_hodina key.
struct Lesson {
    int day;
    int periodIndex;
    Part what;
};

// A lesson of the class book history, kept for absences and grade columns.
struct HeldLesson {
    QDate date;
    // The vyuc_hodina key, unlike Lesson::periodIndex.
    int period;
    Part what;
    QString topic;
};

class Builder {
public:
    Builder(SchoolStore &store, const QJsonObject &seed, const QDate &today)
        : m_store(store), m_seed(seed), m_today(today), m_random(RandomSeed) {}

    // Each step needs the earlier ones: timetable needs teachers, subjects, classes and groups;
    // groupLessonEveryDay needs the timetable. history, demoTeacherUnwritten and today fill m_held
    // and m_unwritten, which absences, demoTeacherAbsences and grades then read.
    void build() {
        school();
        periods();
        codeLists();
        teachers();
        subjects();
        classes();
        classificationGroups();
        timetable();
        groupLessonEveryDay();
        history();
        demoTeacherUnwritten();
        today();
        absences();
        demoTeacherAbsences();
        grades();
    }

private:
    // Returns the new row's key; every later reference in the builder uses these keys, not the
    // seed's codes.
    int insert(const QString &sql, const QVariantList &values) {
        return m_store.exec(sql, values).lastInsertId().toInt();
    }
    // Draws a value in 0..bound-1; bound must be positive.
    int random(int bound) { return static_cast<int>(m_random() % static_cast<unsigned>(bound)); }
    // Maps a seed code to the key inserted for it; an unknown code fails the seed.
    int lookup(const QHash<QString, int> &keys, const QString &code, const char *what) {
        need(keys.contains(code), QStringLiteral("unknown %1 '%2'").arg(what, code));
        return keys.value(code);
    }

    // demo_clock is stored as 1 or 0; an absent flag reads as false and gives 0.
    void school() {
        const QJsonObject school = m_seed.value("school").toObject();
        insert(QStringLiteral("INSERT INTO skola (nazev, adresa, aktivacni_klic, demo_clock) "
                              "VALUES (?, ?, ?, ?)"),
               {text(school, "name"), text(school, "address"), text(school, "activation_key"),
                school.value("demo_clock").toBool() ? 1 : 0});

        // The school year runs from September to August; the second half-year from February.
        const int year = m_today.month() >= 9 ? m_today.year() : m_today.year() - 1;
        // A today in October and a today in the following March both give the year that began in
        // that September.
        m_yearStart = QDate(year, 9, 1);
        const int yearKey = insert(
            QStringLiteral("INSERT INTO skolni_rok (nazev, zacatek, konec) VALUES (?, ?, ?)"),
            {QStringLiteral("%1/%2").arg(year).arg(year + 1), storeDate(m_yearStart),
             storeDate(QDate(year + 1, 8, 31))});
        const QString halfYear = QStringLiteral(
            "INSERT INTO pololeti (pk_skolni_rok, cislo, zacatek, konec) VALUES (?, ?, ?, ?)");
        insert(halfYear, {yearKey, 1, storeDate(m_yearStart), storeDate(QDate(year + 1, 1, 31))});
        insert(halfYear,
               {yearKey, 2, storeDate(QDate(year + 1, 2, 1)), storeDate(QDate(year + 1, 8, 31))});
    }

    void periods() {
        // Each period is [name, start hour, start minute, end hour, end minute]. The keys are kept
        // in seed order, so periodIndex n means the n-th period of the seed.
        for (const QJsonValue &value : array(m_seed, "periods")) {
            const QJsonArray period = value.toArray();
            need(period.size() == 5, QStringLiteral("a period needs name, start and end"));
            m_periods.append(insert(QStringLiteral("INSERT INTO vyuc_hodina (zkratka, zacatek_hod, "
                                                   "zacatek_min, konec_hod, konec_min) "
                                                   "VALUES (?, ?, ?, ?, ?)"),
                                    {period[0].toString(), period[1].toInt(), period[2].toInt(),
                                     period[3].toInt(), period[4].toInt()}));
        }
        need(m_periods.size() >= WeekdayPeriods, QStringLiteral("too few lesson periods"));
    }

    void codeLists() {
        // Each mark is [code, value, weight]. Its key goes into m_markLottery weight times, so a
        // uniform draw from the lottery picks marks in proportion to their weights; weights 3 and
        // 1 give the first mark three draws in four.
        for (const QJsonValue &value : array(m_seed, "marks")) {
            const QJsonArray mark = value.toArray();
            const int key =
                insert(QStringLiteral("INSERT INTO znamka (zkratka, hodnota) VALUES (?, ?)"),
                       {mark[0].toString(), mark[1].toDouble()});
            for (int i = 0; i < mark[2].toInt(); ++i)
                m_markLottery.append(key);
        }
        need(!m_markLottery.isEmpty(), QStringLiteral("marks without weights"));
        for (const QJsonValue &value : array(m_seed, "absence_kinds")) {
            const QJsonObject kind = value.toObject();
            m_absenceKinds.insert(
                text(kind, "code"),
                insert(QStringLiteral("INSERT INTO druh_absence (zkratka, nazev, typ, absence_ov) "
                                      "VALUES (?, ?, ?, ?)"),
                       {text(kind, "code"), text(kind, "name"), kind.value("type").toInt(),
                        kind.value("place").toInt()}));
        }
        // absences writes OML and NEO unconditionally, so both must exist; demoTeacherAbsences
        // instead skips kinds the seed lacks.
        need(m_absenceKinds.contains("OML") && m_absenceKinds.contains("NEO"),
             QStringLiteral("absence kinds OML and NEO are needed"));
        for (const QJsonValue &value : array(m_seed, "examination_kinds")) {
            const QJsonObject kind = value.toObject();
            // Each examination kind is kept as (key, description); grades draws one uniformly for
            // each column.
            m_examinations.append(
                {insert(
                     QStringLiteral("INSERT INTO zkouseni (zkratka, vaha, popis) "
                                    "VALUES (?, ?, ?)"),
                     {text(kind, "code"), kind.value("weight").toInt(), text(kind, "description")}),
                 text(kind, "description")});
        }
    }

    void teachers() {
        for (const QJsonValue &value : array(m_seed, "teachers")) {
            const QJsonObject teacher = value.toObject();
            const int key = insert(QStringLiteral("INSERT INTO ucitel (zkratka, titul, jmeno, "
                                                  "prijmeni) VALUES (?, ?, ?, ?)"),
                                   {text(teacher, "code"), teacher.value("title").toString(),
                                    text(teacher, "first"), text(teacher, "last")});
            m_teachers.insert(text(teacher, "code"), key);
            // Only teachers with a user get a login row. The seed must already carry the password
            // as a hash, and only the hash's prefix is checked.
            if (teacher.contains("user")) {
                const QString hash = text(teacher, "password_hash");
                need(hash.startsWith(QStringLiteral("pbkdf2-sha256$")),
                     QStringLiteral("a password must be stored as its hash"));
                insert(QStringLiteral("INSERT INTO uzivatel (znacka, heslo, typ, pk_ucitel) "
                                      "VALUES (?, ?, 'P', ?)"),
                       {text(teacher, "user"), hash, key});
            }
        }
        // The demo teacher's code must be one of the teachers just inserted.
        m_demoTeacher = lookup(m_teachers, text(m_seed, "demo_teacher"), "teacher");
    }

    void subjects() {
        for (const QJsonValue &value : array(m_seed, "subjects")) {
            const QJsonObject subject = value.toObject();
            const int key =
                insert(QStringLiteral("INSERT INTO predmet (zkratka, nazev) VALUES (?, ?)"),
                       {text(subject, "code"), text(subject, "name")});
            m_subjects.insert(text(subject, "code"), key);
            int order = 0;
            // Topics are numbered from 1 in seed order. Because array rejects a subject without
            // topics, the modulo in history never divides by zero.
            for (const QJsonValue &topic : array(subject, "topics")) {
                insert(QStringLiteral(
                           "INSERT INTO osnova (pk_predmet, poradi, tema) VALUES (?, ?, ?)"),
                       {key, ++order, topic.toString()});
                m_topics[key].append(topic.toString());
            }
        }
    }

    void classes() {
        const QJsonObject names = m_seed.value("names").toObject();
        const QJsonArray boys = array(names, "boys");
        const QJsonArray girls = array(names, "girls");
        const QJsonArray surnames = array(names, "surnames");
        // Pupils are sorted with Czech collation, so register numbers follow Czech alphabetical
        // order by surname, then by first name.
        QCollator collator{QLocale(QLocale::Czech, QLocale::CzechRepublic)};

        for (const QJsonValue &value : array(m_seed, "classes")) {
            const QJsonObject schoolClass = value.toObject();
            const QString name = text(schoolClass, "name");
            const int key = insert(
                QStringLiteral("INSERT INTO trida (zkratka, pk_tridni_ucitel) VALUES (?, ?)"),
                {name, lookup(m_teachers, text(schoolClass, "teacher"), "teacher")});
            m_classes.insert(name, key);
            m_classOrder.append(key);
            const int group = insert(QStringLiteral("INSERT INTO skupina (pk_trida, nazev, "
                                                    "cela_trida) VALUES (?, ?, 1)"),
                                     {key, name});
            m_wholeGroup.insert(key, group);

            const int count = schoolClass.value("pupils").toInt();
            need(count > 0 && count <= boys.size() * surnames.size(),
                 QStringLiteral("class %1 needs a number of pupils").arg(name));
            QList<QPair<QString, QString>> pupils;
            while (pupils.size() < count) {
                // Each pupil is drawn as a gender, a first name of that gender, and a surname
                // entry whose form at index 0 is used for boys and at index 1 for girls; a
                // duplicate (surname, first name) pair is not added and the draw is repeated.
                const bool girl = random(2) == 1;
                const QJsonArray &firstNames = girl ? girls : boys;
                const QString first = firstNames[random(firstNames.size())].toString();
                const QString last =
                    surnames[random(surnames.size())].toArray()[girl ? 1 : 0].toString();
                if (!pupils.contains(qMakePair(last, first)))
                    pupils.append(qMakePair(last, first));
            }
            std::sort(pupils.begin(), pupils.end(), [&](const auto &a, const auto &b) {
                const int bySurname = collator.compare(a.first, b.first);
                return bySurname != 0 ? bySurname < 0 : collator.compare(a.second, b.second) < 0;
            });
            // Register numbers run 1, 2, … in sorted order, and m_classPupils keeps that order,
            // which the k-of-n parts of classificationGroups rely on.
            int number = 0;
            for (const auto &[last, first] : pupils) {
                const int pupil = insert(QStringLiteral("INSERT INTO zak (pk_trida, "
                                                        "katalogove_cislo, jmeno, prijmeni) "
                                                        "VALUES (?, ?, ?, ?)"),
                                         {key, ++number, first, last});
                m_classPupils[key].append(pupil);
                addMember(group, pupil);
            }
        }
    }

    // Also records the member in m_groupPupils, which the timetable's collision check, absences
    // and grades read.
    void addMember(int group, int pupil) {
        insert(QStringLiteral("INSERT INTO skupina_zak (pk_skupina, pk_zak) VALUES (?, ?)"),
               {group, pupil});
        m_groupPupils[group].append(pupil);
    }

    // Each group takes part k of n of the pupils of each of its classes, in register order.
    void classificationGroups() {
        for (const QJsonValue &value : array(m_seed, "classification_groups")) {
            const QJsonObject group = value.toObject();
            const QJsonArray classes = array(group, "classes");
            const QJsonArray part = array(group, "part");
            const int k = part[0].toInt();
            const int n = part[1].toInt();
            need(n > 0 && k >= 1 && k <= n, QStringLiteral("a group's part is k of n"));
            QList<int> classKeys;
            for (const QJsonValue &name : classes)
                classKeys.append(lookup(m_classes, name.toString(), "class"));
            // A group over one class gets that class as pk_trida; a group over several classes
            // gets a null pk_trida.
            const int key =
                insert(QStringLiteral("INSERT INTO skupina (pk_trida, nazev) VALUES (?, ?)"),
                       {classKeys.size() == 1 ? QVariant(classKeys.first()) : QVariant(),
                        text(group, "code")});
            for (int schoolClass : classKeys) {
                const QList<int> &all = m_classPupils[schoolClass];
                // Integer division splits each class's list. With 25 pupils, part 1 of 2 takes
                // indexes 0–11 and part 2 takes 12–24, so the n parts together cover every pupil
                // once.
                for (qsizetype i = (k - 1) * all.size() / n; i < k * all.size() / n; ++i)
                    addMember(key, all[i]);
            }
            insert(
                QStringLiteral("INSERT INTO klas_skupina (pk_skupina, zkratka, popis, "
                               "oznaceni_tk) VALUES (?, ?, ?, ?)"),
                {key, text(group, "code"), text(group, "description"), text(group, "class_book")});
            // The code maps to the skupina key, not the klas_skupina key, since timetable parts
            // refer to skupina.
            m_klasGroups.insert(text(group, "code"), key);
            m_groupClasses.insert(key, classKeys);
        }
    }

    // Blocks are placed period by period over the week, each class taking the first block
    // of its queue whose classes and teachers are all free; the demo teacher then gets
    // weekend lessons too.
    void timetable() {
        // Every seed lesson becomes a one-class, one-part block on the class's whole group and
        // enters perClass with its weekly count, lesson[2].
        QList<Block> blocks;
        std::map<int, QList<QPair<int, int>>> perClass; // class -> (block, times a week)
        for (const QJsonValue &value : array(m_seed, "classes")) {
            const QJsonObject schoolClass = value.toObject();
            const int key = m_classes.value(text(schoolClass, "name"));
            for (const QJsonValue &lessonValue : array(schoolClass, "lessons")) {
                const QJsonArray lesson = lessonValue.toArray();
                const Part part{m_wholeGroup.value(key),
                                lookup(m_subjects, lesson[0].toString(), "subject"),
                                lookup(m_teachers, lesson[1].toString(), "teacher")};
                blocks.append(Block{{key}, {part}});
                perClass[key].append({static_cast<int>(blocks.size() - 1), lesson[2].toInt()});
            }
        }
        // split_lessons may be absent, since toArray then gives an empty array. A split block
        // covers every class of its parts' groups and enters each of those classes' lists with
        // per_week.
        for (const QJsonValue &value : m_seed.value("split_lessons").toArray()) {
            const QJsonObject split = value.toObject();
            Block block;
            for (const QJsonValue &partValue : array(split, "parts")) {
                const QJsonArray part = partValue.toArray();
                const int group = lookup(m_klasGroups, part[0].toString(), "group");
                block.parts.append({group, lookup(m_subjects, part[1].toString(), "subject"),
                                    lookup(m_teachers, part[2].toString(), "teacher")});
                for (int schoolClass : m_groupClasses.value(group))
                    if (!block.classes.contains(schoolClass))
                        block.classes.append(schoolClass);
            }
            blocks.append(block);
            for (int schoolClass : block.classes)
                perClass[schoolClass].append(
                    {static_cast<int>(blocks.size() - 1), split.value("per_week").toInt()});
        }

        // Each class's queue takes its blocks in turn, so the subjects spread over the week.
        QHash<int, QList<int>> queues;
        // Round robin over a class's blocks: with block A twice a week and B once, the queue
        // becomes A, B, A.
        for (auto &[schoolClass, entries] : perClass) {
            for (bool more = true; more;) {
                more = false;
                for (auto &entry : entries)
                    if (entry.second > 0) {
                        queues[schoolClass].append(entry.first);
                        --entry.second;
                        more = true;
                    }
            }
        }

        // Each period is filled across the five weekdays before the next period, and classes are
        // tried in seed order, so earlier classes choose first in every slot.
        for (int period = 1; period <= WeekdayPeriods; ++period)
            for (int day = 1; day <= 5; ++day) {
                QSet<int> busyClasses;
                QSet<int> busyTeachers;
                for (int schoolClass : m_classOrder) {
                    if (busyClasses.contains(schoolClass))
                        continue;
                    QList<int> &queue = queues[schoolClass];
                    // The first block in queue order that fits is taken. Blocks that do not fit
                    // stay queued for later slots, and any still queued after period 7 on Friday
                    // get no slot.
                    for (int blockIndex : queue) {
                        const Block &block = blocks[blockIndex];
                        const bool free =
                            std::none_of(block.classes.begin(), block.classes.end(),
                                         [&](int c) { return busyClasses.contains(c); }) &&
                            std::none_of(
                                block.parts.begin(), block.parts.end(),
                                [&](const Part &p) { return busyTeachers.contains(p.teacher); });
                        if (!free)
                            continue;
                        for (const Part &part : block.parts) {
                            addLesson(day, period, part);
                            busyTeachers.insert(part.teacher);
                        }
                        for (int c : block.classes) {
                            busyClasses.insert(c);
                            // removeOne takes out a single occurrence from each covered class's
                            // queue, because a split block appears per_week times in each.
                            queues[c].removeOne(blockIndex);
                        }
                        break;
                    }
                }
            }

        // One Part per distinct (group, subject) that the demo teacher teaches to a whole class;
        // classification-group lessons are left out.
        QList<Part> demoLessons;
        for (const Lesson &lesson : m_timetable)
            if (lesson.what.teacher == m_demoTeacher &&
                m_wholeGroup.values().contains(lesson.what.group) &&
                std::none_of(demoLessons.begin(), demoLessons.end(), [&](const Part &p) {
                    return p.group == lesson.what.group && p.subject == lesson.what.subject;
                }))
                demoLessons.append(lesson.what);
        need(!demoLessons.isEmpty(), QStringLiteral("the demo teacher teaches no class"));
        int next = 0;
        // The six weekend slots cycle through those parts; with two parts they alternate first,
        // second, first, and so on.
        for (int day = 6; day <= 7; ++day)
            for (int period : WeekendPeriods)
                addLesson(day, period, demoLessons[next++ % demoLessons.size()]);
    }

    // The demo teacher teaches a classification group on every day of the week: a day without
    // such a lesson gets one in the first period in which the teacher and the group's pupils
    // are free.
    void groupLessonEveryDay() {
        // A group lesson is one of the demo teacher's lessons on a group that is no class's whole
        // group.
        const auto isGroupLesson = [&](const Lesson &lesson) {
            return lesson.what.teacher == m_demoTeacher &&
                   !m_wholeGroup.values().contains(lesson.what.group);
        };
        const auto found = std::find_if(m_timetable.begin(), m_timetable.end(), isGroupLesson);
        // Only the first such lesson found is copied to other days; without one, this step does
        // nothing.
        if (found == m_timetable.end())
            return;
        const Part part = found->what;
        const QList<int> &members = m_groupPupils[part.group];
        for (int day = 1; day <= 7; ++day) {
            if (std::any_of(m_timetable.begin(), m_timetable.end(), [&](const Lesson &lesson) {
                    return lesson.day == day && isGroupLesson(lesson);
                }))
                continue;
            // Every period of the seed is tried, not just the first seven, so a full day can still
            // take the lesson in a later period.
            for (int period = 1; period <= m_periods.size(); ++period) {
                const bool busy =
                    std::any_of(m_timetable.begin(), m_timetable.end(), [&](const Lesson &lesson) {
                        if (lesson.day != day || lesson.periodIndex != period)
                            return false;
                        if (lesson.what.teacher == part.teacher)
                            return true;
                        // A slot is busy when the teacher already teaches then or when any member
                        // of the group belongs to the other lesson's group, which catches both
                        // whole-class and split lessons of those pupils.
                        const QList<int> &taught = m_groupPupils[lesson.what.group];
                        return std::any_of(members.begin(), members.end(),
                                           [&](int pupil) { return taught.contains(pupil); });
                    });
                if (!busy) {
                    addLesson(day, period, part);
                    break;
                }
            }
        }
    }

    // periodIndex is 1-based; the period key written is m_periods[periodIndex - 1].
    void addLesson(int day, int periodIndex, const Part &part) {
        insert(QStringLiteral("INSERT INTO rozvrh (den, pk_hodina, pk_skupina, pk_predmet, "
                              "pk_ucitel) VALUES (?, ?, ?, ?, ?)"),
               {day, m_periods[periodIndex - 1], part.group, part.subject, part.teacher});
        m_timetable.append({day, periodIndex, part});
    }

    // The class book of the last weeks: topics in syllabus order per group and subject, now
    // and then a note, an additional record or a cancelled lesson; in the last two weeks now
    // and then a lesson not written yet.
    void history() {
        static const QStringList notes{
            QStringLiteral("Zadán domácí úkol"), QStringLiteral("Opakování na písemnou práci"),
            QStringLiteral("Práce ve skupinách"), QStringLiteral("Pomůcky: rýsovací potřeby")};
        QHash<QPair<int, int>, int> order;
        // Sorted by period only, so on each date a group's lessons take their topic numbers in
        // period order.
        QList<Lesson> byPeriod = m_timetable;
        std::sort(byPeriod.begin(), byPeriod.end(),
                  [](const Lesson &a, const Lesson &b) { return a.periodIndex < b.periodIndex; });
        // Dates run from the later of HistoryDays ago and the year start up to yesterday, and each
        // date takes the timetable lessons of its weekday.
        for (QDate date = std::max(m_yearStart, m_today.addDays(-HistoryDays)); date < m_today;
             date = date.addDays(1))
            for (const Lesson &lesson : byPeriod) {
                if (lesson.day != date.dayOfWeek())
                    continue;
                const int period = m_periods[lesson.periodIndex - 1];
                QVariant poradi;
                QVariant topic;
                QVariant note;
                QVariant notebook;
                int teaching = 0;
                // One lesson in 60 is cancelled: vyuka 3, a note, no topic, and no HeldLesson, so
                // it gets no absences or grades. Otherwise, within UnwrittenDays before today, one
                // lesson in six stays unwritten, and the rest are written.
                if (random(60) == 0) {
                    teaching = 3;
                    note = QStringLiteral("Výuka odpadla – školní akce");
                } else if (date >= m_today.addDays(-UnwrittenDays) && random(6) == 0) {
                    // Held, with its absences, but its teacher has not written it yet.
                    m_unwritten.append({date, period, lesson.what, QString()});
                } else {
                    // poradi counts only written lessons of the same group and subject, and topics
                    // repeat cyclically: with 10 topics the 12th lesson takes the 2nd.
                    const int number = ++order[{lesson.what.group, lesson.what.subject}];
                    const QStringList &topics = m_topics[lesson.what.subject];
                    poradi = number;
                    topic = topics[(number - 1) % topics.size()];
                    if (random(12) == 0)
                        note = notes[random(notes.size())];
                    if (random(25) == 0)
                        notebook = QStringLiteral("Chyběly učebnice.\nDoplnit do příští hodiny.");
                    m_held.append({date, period, lesson.what, topic.toString()});
                }
                // Every branch writes a row, cancelled and unwritten lessons included, with null
                // poradi, tema, poznamka and zapisnik where unset; vyuka is 0 except for cancelled
                // lessons.
                insert(QStringLiteral("INSERT INTO tridni_kniha (datum, pk_hodina, pk_skupina, "
                                      "pk_predmet, pk_ucitel, poradi, tema, vyuka, poznamka, "
                                      "zapisnik) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       {storeDate(date), period, lesson.what.group, lesson.what.subject,
                        lesson.what.teacher, poradi, topic, teaching, note, notebook});
            }
    }

    // When chance left the demo teacher too few unwritten lessons on the school days of the
    // last two weeks, her latest written ones there lose their topic.
    void demoTeacherUnwritten() {
        // from is 13 days before today, so the window is the 13 days before today, today excluded.
        const QDate from = m_today.addDays(-UnwrittenDays + 1);
        const auto isDemoSchoolDay = [&](const HeldLesson &held) {
            // Only Monday to Friday count, so the demo teacher's weekend lessons are never turned
            // unwritten here.
            return held.what.teacher == m_demoTeacher && held.date >= from && held.date < m_today &&
                   held.date.dayOfWeek() <= 5;
        };
        // missing may be zero or negative, and then the loop changes nothing.
        int missing = DemoTeacherUnwritten -
                      static_cast<int>(
                          std::count_if(m_unwritten.begin(), m_unwritten.end(), isDemoSchoolDay));
        // Walking m_held backwards takes the latest written lessons first, because history
        // appended them in date order; it also keeps removeAt from shifting the indexes still to
        // visit.
        for (qsizetype i = m_held.size() - 1; i >= 0 && missing > 0; --i) {
            const HeldLesson held = m_held[i];
            if (!isDemoSchoolDay(held))
                continue;
            // Clears the topic the row got in history, matching the row by date, period, group and
            // teacher. Removing the lesson from m_held keeps grades from placing a column on it.
            m_store.exec(QStringLiteral("UPDATE tridni_kniha SET poradi = NULL, tema = NULL "
                                        "WHERE datum = ? AND pk_hodina = ? AND pk_skupina = ? "
                                        "AND pk_ucitel = ?"),
                         {storeDate(held.date), held.period, held.what.group, held.what.teacher});
            m_held.removeAt(i);
            m_unwritten.append({held.date, held.period, held.what, QString()});
            --missing;
        }
    }

    // Today's lessons are in the class book, none written yet, so that the demo shows the day
    // as a teacher finds it in the morning; a pupil of each class is reported ill.
    void today() {
        // Only the timetable lessons of today's weekday are written, so on a Saturday or Sunday
        // only the demo teacher has lessons.
        for (const Lesson &lesson : m_timetable) {
            if (lesson.day != m_today.dayOfWeek())
                continue;
            const int period = m_periods[lesson.periodIndex - 1];
            insert(QStringLiteral("INSERT INTO tridni_kniha (datum, pk_hodina, pk_skupina, "
                                  "pk_predmet, pk_ucitel) VALUES (?, ?, ?, ?, ?)"),
                   {storeDate(m_today), period, lesson.what.group, lesson.what.subject,
                    lesson.what.teacher});
            m_unwritten.append({m_today, period, lesson.what, QString()});
        }
    }

    // Most days a pupil of each class is ill for the whole day (today always); now and then a
    // pupil misses one lesson without excuse.
    void absences() {
        // Written and unwritten lessons are grouped by date together, so unwritten lessons get
        // absences too. QMap keeps the dates in order, which fixes the order of the draws.
        QMap<QDate, QList<const HeldLesson *>> byDate;
        for (const HeldLesson &held : m_held)
            byDate[held.date].append(&held);
        for (const HeldLesson &held : m_unwritten)
            byDate[held.date].append(&held);
        const QString absenceSql = QStringLiteral(
            "INSERT OR IGNORE INTO absence (pk_zak, datum, pk_hodina, pk_skupina, pk_druh, "
            "duvod) VALUES (?, ?, ?, ?, ?, ?)");
        for (auto day = byDate.cbegin(); day != byDate.cend(); ++day)
            for (int schoolClass : m_classOrder) {
                const QList<int> &pupils = m_classPupils[schoolClass];
                QList<const HeldLesson *> lessons;
                // The ill pupil, the someoneIll draw and the truant are drawn for every class and
                // date, whether they are used or not.
                const int ill = pupils[random(pupils.size())];
                // On past dates someone is ill with 6 chances in 10, and today always; the ill
                // pupil then misses every lesson of that date whose group includes them.
                const bool someoneIll = random(10) < 6 || day.key() == m_today;
                const int truant = pupils[random(pupils.size())];
                for (const HeldLesson *held : day.value()) {
                    const QList<int> &members = m_groupPupils[held->what.group];
                    if (someoneIll && members.contains(ill))
                        insert(absenceSql,
                               {ill, storeDate(held->date), held->period, held->what.group,
                                m_absenceKinds.value("OML"), QStringLiteral("nemoc")});
                    if (members.contains(truant))
                        lessons.append(held);
                }
                // With one chance in eight, a class-day on which the truant has lessons gets a
                // single NEO absence without a reason, in one of those lessons picked at random.
                if (!lessons.isEmpty() && random(8) == 0) {
                    const HeldLesson *held = lessons[random(lessons.size())];
                    insert(absenceSql, {truant, storeDate(held->date), held->period,
                                        held->what.group, m_absenceKinds.value("NEO"), QVariant()});
                }
            }
    }

    // In each of the demo teacher's lessons today two more pupils are away, with kinds of other
    // types and their reasons, so that the absence screens have something of every sort to
    // show. The pupils are picked by their place in the group, leaving the random choices of
    // the rest of the school as they are.
    void demoTeacherAbsences() {
        struct DemoAbsence {
            const char *kind;
            const char *reason;
        };
        // The kinds cycle over the demo teacher's lessons today, two absences per lesson; with two
        // lessons, the four absences take NZ, OML, NEO, NZ.
        static const DemoAbsence demo[] = {{"NZ", "reprezentace školy – okresní kolo"},
                                           {"OML", "lékařské vyšetření"},
                                           {"NEO", nullptr}};
        constexpr int Count = sizeof(demo) / sizeof(demo[0]);
        const QString absenceSql = QStringLiteral(
            "INSERT OR IGNORE INTO absence (pk_zak, datum, pk_hodina, pk_skupina, pk_druh, "
            "duvod) VALUES (?, ?, ?, ?, ?, ?)");
        int next = 0;
        for (const HeldLesson &held : m_unwritten) {
            if (held.date != m_today || held.what.teacher != m_demoTeacher)
                continue;
            const QList<int> &members = m_groupPupils[held.what.group];
            // The places are a third and two thirds into the member list: 24 members give indexes
            // 8 and 16, one member gives index 0 twice, and an empty group gives 0, which the size
            // check skips.
            for (const qsizetype place : {members.size() / 3, 2 * members.size() / 3}) {
                // next advances even when the absence is skipped, so the kinds keep their place in
                // the cycle.
                const DemoAbsence &absence = demo[next++ % Count];
                if (place >= members.size() || !m_absenceKinds.contains(absence.kind))
                    continue;
                insert(absenceSql,
                       {members[place], storeDate(held.date), held.period, held.what.group,
                        m_absenceKinds.value(absence.kind),
                        absence.reason != nullptr ? QVariant(QString::fromUtf8(absence.reason))
                                                  : QVariant()});
            }
        }
    }

    // A few grade columns per group and subject, on days of its past lessons, with a mark
    // for most pupils. The last of two or more is set individually: no date or teacher of its
    // own, each grade with the date of a later lesson and now and then a note.
    void grades() {
        static const QStringList notes{QStringLiteral("Doplněno po nemoci"),
                                       QStringLiteral("Výborná příprava"),
                                       QStringLiteral("Opravená práce")};
        // std::map orders the units by (group, subject), so columns are written and draws made in
        // a fixed order; each unit's lessons stay in date order.
        std::map<QPair<int, int>, QList<const HeldLesson *>> units;
        for (const HeldLesson &held : m_held)
            units[{held.what.group, held.what.subject}].append(&held);
        for (const auto &[unit, lessons] : units) {
            // A unit gets one column per three written lessons, at most four: 7 lessons give 2, 14
            // or more give 4, and fewer than 3 give none.
            const int columns = std::min<int>(4, static_cast<int>(lessons.size()) / 3);
            for (int i = 0; i < columns; ++i) {
                // Columns sit at evenly spaced lessons: with 2 columns and 9 lessons, they go at
                // indexes 3 and 6.
                const qsizetype lesson = (i + 1) * lessons.size() / (columns + 1);
                const HeldLesson *held = lessons[lesson];
                // Only the last of two or more columns is individual; a single column never is.
                const bool individual = columns >= 2 && i == columns - 1;
                const auto &[kind, description] = m_examinations[random(m_examinations.size())];
                // The first column carries a note, which the column list shows as its third line.
                const QString note =
                    i == 0 ? QStringLiteral("Opakování probraného učiva") : QStringLiteral("");
                const int column = insert(
                    QStringLiteral("INSERT INTO sloupec (pk_skupina, pk_predmet, poradi, datum, "
                                   "znamka_zmena, pk_zkouseni, pk_ucitel, popis, poznamka) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {unit.first, unit.second, i + 1,
                     individual ? QVariant() : QVariant(storeDate(held->date)), individual ? 1 : 0,
                     kind, individual ? QVariant() : QVariant(held->what.teacher), held->topic,
                     note});
                for (int pupil : m_groupPupils[unit.first]) {
                    // Each pupil is skipped with one chance in ten, so most pupils get a mark.
                    if (random(10) >= 9)
                        continue;
                    QDate date = held->date;
                    QVariant note;
                    if (individual) {
                        // later counts the lessons from the column's lesson to the unit's end, so
                        // the drawn date is that lesson's or a later one's and always stays in
                        // range.
                        const qsizetype later = lessons.size() - lesson;
                        date = lessons[lesson + random(static_cast<int>(later))]->date;
                        if (random(4) == 0)
                            note = notes[random(notes.size())];
                    }
                    insert(QStringLiteral("INSERT INTO klasifikace (pk_sloupec, pk_zak, "
                                          "pk_znamka, datum, poznamka, pk_ucitel) "
                                          "VALUES (?, ?, ?, ?, ?, ?)"),
                           {column, pupil, m_markLottery[random(m_markLottery.size())],
                            storeDate(date), note, held->what.teacher});
                }
            }
        }
    }

    SchoolStore &m_store;
    const QJsonObject m_seed;
    const QDate m_today;
    std::mt19937 m_random;

    QDate m_yearStart;
    QList<int> m_periods;
    QList<int> m_markLottery;
    QHash<QString, int> m_absenceKinds;
    QList<QPair<int, QString>> m_examinations;
    QHash<QString, int> m_teachers;
    int m_demoTeacher = 0;
    QHash<QString, int> m_subjects;
    QHash<int, QStringList> m_topics;
    QHash<QString, int> m_classes;
    QList<int> m_classOrder;
    // Class key to the key of its whole-class skupina; the values tell class lessons from
    // classification-group lessons.
    QHash<int, int> m_wholeGroup;
    QHash<int, QList<int>> m_classPupils;
    QHash<int, QList<int>> m_groupPupils;
    QHash<QString, int> m_klasGroups;
    // A classification group's skupina key to the keys of the classes its pupils come from.
    QHash<int, QList<int>> m_groupClasses;
    QList<Lesson> m_timetable;
    // Written lessons of the history in date order; grade columns are placed only on these.
    QList<HeldLesson> m_held;
    // Lessons held but not written yet: they have absences, but no topic for grade columns.
    QList<HeldLesson> m_unwritten;
};

} // namespace

// A parse error and a top-level value that is not an object both fail before anything is written.
void DemoSchool::fill(SchoolStore &store, const QByteArray &seed, const QDate &today) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(seed, &error);
    need(error.error == QJsonParseError::NoError && document.isObject(),
         QStringLiteral("the seed is not a JSON object"));
    Builder(store, document.object(), today).build();
}

QByteArray DemoSchool::builtInSeed() {
    // Read from the Qt resource system; a file that cannot be opened throws instead of giving an
    // empty seed.
    QFile file(QStringLiteral(":/tarveld/school.json"));
    if (!file.open(QIODevice::ReadOnly))
        throw StoreError(405, QStringLiteral("The demo school's seed is missing"));
    return file.readAll();
}
