#pragma once

class SchoolStore;

// The class book holds an entry for every lesson of the school years by the weekly
// timetable. The server makes the missing entries when it starts (entries that exist stay as
// they are), so that reading the class book never writes: a day outside every school year
// has no lessons.
void createClassBookDays(SchoolStore &store);
