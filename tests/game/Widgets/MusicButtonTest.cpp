/*
 * Checks that the music button and the sound manager agree on the mute state, both when the button
 * is created and when it is pressed. A press goes from the UIButtonScale toggle through onClick to
 * MusicButton, which changes the manager's mute and plays a click. The toggle is on when the music
 * is muted, so its toggled picture is the music-off one. No music is started, so the headless peak
 * measures the click alone.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Utils/Buttons/MusicButton.h"
#include "Utils/Managers/SoundManager.h"
#include "Utils/Managers/SoundManagerBuilder.h"
#include "Utils/UIButtonScale.h"
#include "WidgetWorld.h"
#include "engine/audio/AudioSystem.h"

namespace {

using Utils::Buttons::MusicButton;
using widgets_test::FakeSprite;

constexpr float kClickLevel = 0.1f;
constexpr eng::Vec2 kOnButton{150, 150};

class MusicButtonTest : public widgets_test::WidgetWorld {
 protected:
  MusicButtonTest() {
    // A twentieth of a second, longer than one 1/60 s frame, so the click still sounds in the step
    // that is measured.
    const int frames = eng::AudioClip::kSampleRate / 20;
    auto click =
        std::make_shared<eng::AudioClip>("click", std::vector<float>(frames * 2, kClickLevel));
    // The audio member is initialised before this body runs, so the manager is built into a world
    // that already has its audio system.
    BuildSoundManager(game.world, click);
  }

  // The music toggle as a scene lays it out, its click bound to the MusicButton.
  UIButtonScale* MakeMusicButton() {
    eng::Object* obj = Box("MusicButton", {100, 100, 200, 100});
    auto* button = obj->AddComponent<UIButtonScale>();
    // The kind of button, its pictures and its click handler are all set before activation, and
    // the step then gives the button its first frame.
    button->isToogle = true;
    button->normalSprite = musicOn;
    button->toogledSprite = musicOff;
    auto* music = obj->AddComponent<MusicButton>();
    button->onClick.Add(music, &MusicButton::OnClick);
    obj->SetActive(true);
    game.world.Step();
    return button;
  }
  eng::SpritePtr Picture(UIButtonScale* button) const {
    return button->object().GetComponent<eng::Image>()->sprite;
  }
  float Heard() const { return audio.headless()->lastPeak(); }

  eng::AudioSystem& audio = eng::AudioSystem::Create(game.world, /*headless=*/true);
  eng::SpritePtr musicOn = FakeSprite("music_on");
  eng::SpritePtr musicOff = FakeSprite("music_off");
};

TEST_F(MusicButtonTest, CreatedWhileMutedShowsMutedAndAPressUnmutesWithAClick) {
  // Muted before the button exists, so the button has to pick up the state on creation; no press
  // has told it.
  SoundManager::Instance->ChangeMute(true);
  UIButtonScale* button = MakeMusicButton();
  EXPECT_TRUE(button->toogleState);
  EXPECT_EQ(Picture(button), musicOff);

  Tap(kOnButton);
  EXPECT_FALSE(SoundManager::Instance->isMute);
  EXPECT_FALSE(SoundManager::Instance->_musicSource->mute);
  EXPECT_EQ(Picture(button), musicOn);
  EXPECT_FLOAT_EQ(Heard(), kClickLevel) << "the click plays once on the effects source";
}

TEST_F(MusicButtonTest, CreatedWithMusicOnShowsTheNormalPictureAndAPressMutes) {
  UIButtonScale* button = MakeMusicButton();
  EXPECT_FALSE(button->toogleState);
  EXPECT_EQ(Picture(button), musicOn);

  Tap(kOnButton);
  EXPECT_TRUE(SoundManager::Instance->isMute);
  EXPECT_TRUE(SoundManager::Instance->_musicSource->mute);
  EXPECT_EQ(Picture(button), musicOff);
  // The click is heard although this very press muted the music, because mute acts on the music
  // source only.
  EXPECT_FLOAT_EQ(Heard(), kClickLevel) << "effects are never muted";
}

}  // namespace
