// A fresh temporary folder per test, and reading back what the baker wrote into it.
#pragma once

#include "Image.hpp"

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>

// Gives a test an empty folder to bake into and then measures the result. The fixture makes the
// folder before the test and removes it afterwards; readAtlas turns a written XML and PNG pair
// into named rectangles and a decoded sheet, and inkOf takes one of those rectangles with that
// sheet to measure what was drawn there. Rectangles are in sheet pixels, while the measurements
// are relative to the frame.
struct AtlasFrame {
    int x = 0, y = 0, width = 0, height = 0;
};

class BakeFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id too: other builds on the machine run the same tests at the same time.
        m_folder = std::filesystem::temp_directory_path() / (std::string("glimmet-bake-") + info->test_suite_name() + "-" +
                                                             info->name() + "-" + std::to_string(::getpid()));
        // Clears what an interrupted run with the same process id may have left; a folder that is
        // not there is no error.
        std::filesystem::remove_all(m_folder);
        std::filesystem::create_directories(m_folder);
    }
    // Runs after a failed assertion too, so failures leave no folder behind.
    void TearDown() override { std::filesystem::remove_all(m_folder); }

    const std::filesystem::path& folder() const { return m_folder; }

    // The frames of <stem>.xml by name, and its sheet.
    std::map<std::string, AtlasFrame> readAtlas(const std::string& stem, glimmet::bake::Image& sheet) const {
        std::map<std::string, AtlasFrame> frames;
        pugi::xml_document document;
        // EXPECT rather than ASSERT, which only works in functions returning void. After a failed
        // load the code goes on and returns an empty map.
        EXPECT_TRUE(document.load_file((m_folder / (stem + ".xml")).c_str()));
        const pugi::xml_node atlas = document.child("TextureAtlas");
        EXPECT_EQ(std::string(atlas.attribute("imagePath").as_string()), stem + ".png");
        for (const pugi::xml_node sub : atlas.children("SubTexture")) {
            // A missing attribute reads as 0, and a repeated name keeps its last rectangle.
            frames[sub.attribute("name").as_string()] = {sub.attribute("x").as_int(), sub.attribute("y").as_int(),
                                                         sub.attribute("width").as_int(), sub.attribute("height").as_int()};
        }
        std::string error;
        EXPECT_TRUE(glimmet::bake::loadPng(m_folder / (stem + ".png"), sheet, error)) << error;
        return frames;
    }

private:
    std::filesystem::path m_folder;
};

// Total coverage of a frame, the centre of its ink's bounding box and its weight, in frame pixels.
struct Ink {
    // In whole pixels: one at half alpha adds about a half.
    double total = 0.0;
    double centreX = 0.0;
    double centreY = 0.0;
    double massX = 0.0;
    double massY = 0.0;
};

// Measures part of a frame. The bounds are in frame pixels with right and bottom exclusive, and a
// negative right or bottom stands for the frame's own edge.
inline Ink inkOf(const glimmet::bake::Image& sheet, const AtlasFrame& frame, int left = 0, int top = 0, int right = -1,
                 int bottom = -1) {
    if (right < 0) right = frame.width;
    if (bottom < 0) bottom = frame.height;
    Ink ink;
    // The box starts inside out, so the first inked pixel sets all four sides.
    int inkLeft = right, inkTop = bottom, inkRight = left, inkBottom = top;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
            const double a = sheet.pixel(frame.x + x, frame.y + y).a / 255.0;
            if (a == 0.0) continue;
            ink.total += a;
            // Weighted at the pixel's centre, so a single full pixel at x 3 gives 3.5, the same as
            // the middle of its box from 3 to 4.
            ink.massX += a * (x + 0.5);
            ink.massY += a * (y + 0.5);
            inkLeft = std::min(inkLeft, x);
            inkTop = std::min(inkTop, y);
            inkRight = std::max(inkRight, x + 1);
            inkBottom = std::max(inkBottom, y + 1);
        }
    }
    // Without ink the divisions would be 0/0 and the box still inside out, so everything stays 0.
    // The two centres differ for uneven ink: full pixels at x 0, 1 and 9 have their box centre at
    // 5 but their mass at about 3.83.
    if (ink.total > 0.0) {
        ink.massX /= ink.total;
        ink.massY /= ink.total;
        ink.centreX = (inkLeft + inkRight) / 2.0;
        ink.centreY = (inkTop + inkBottom) / 2.0;
    }
    return ink;
}
